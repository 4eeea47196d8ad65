# Stand-ins for the endgame bitbase library: one complete, one lacking each
# export, one that answers nothing. The tests copy them into temporary
# directories as egbbdll.dll. Also built by the Windows cross build, for the
# tests of the .exe programs.
foreach(variant complete no_probe no_load no_answers)
  add_library(fake_egbb_${variant} SHARED ${CMAKE_CURRENT_LIST_DIR}/fake_egbb.c)
  set_target_properties(fake_egbb_${variant} PROPERTIES LINKER_LANGUAGE C)
endforeach()
target_compile_definitions(fake_egbb_no_probe PRIVATE FAKE_EGBB_NO_PROBE)
target_compile_definitions(fake_egbb_no_load PRIVATE FAKE_EGBB_NO_LOAD)
target_compile_definitions(fake_egbb_no_answers PRIVATE FAKE_EGBB_NO_ANSWERS)
