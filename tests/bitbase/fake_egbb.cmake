# Stand-ins for the endgame bitbase library: one complete, one lacking each
# export, one that answers nothing, one with the third export that ranks root
# moves. The tests copy them into temporary
# directories as egbbdll.dll. Also built by the Windows cross build, for the
# tests of the .exe programs: there into a folder of their own, so that the
# folder of the programs holds nothing a user could take for a real library.
set(FAKE_EGBB_WINDOWS_SUBDIR test_dlls)
foreach(variant complete no_probe no_load no_answers root)
  add_library(fake_egbb_${variant} SHARED ${CMAKE_CURRENT_LIST_DIR}/fake_egbb.c)
  set_target_properties(fake_egbb_${variant} PROPERTIES LINKER_LANGUAGE C)
  if(MINGW)
    set_target_properties(fake_egbb_${variant} PROPERTIES
      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${FAKE_EGBB_WINDOWS_SUBDIR}
      ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${FAKE_EGBB_WINDOWS_SUBDIR})
  endif()
endforeach()
target_compile_definitions(fake_egbb_no_probe PRIVATE FAKE_EGBB_NO_PROBE)
target_compile_definitions(fake_egbb_no_load PRIVATE FAKE_EGBB_NO_LOAD)
target_compile_definitions(fake_egbb_no_answers PRIVATE FAKE_EGBB_NO_ANSWERS)
target_compile_definitions(fake_egbb_root PRIVATE FAKE_EGBB_ROOT)
