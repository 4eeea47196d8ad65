# The build that testing frameworks expect: `make` builds the four release
# programs through cmake, and `make EXE=path` also leaves brenk16 at that
# path (its "Threads" option then covers 1..16, so one program serves every
# thread count a framework asks for). CXX given on the command line or in
# the environment chooses the compiler.
BUILD ?= build-make
EXE ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

CMAKE_CXX :=
ifneq ($(filter command line environment environment override,$(origin CXX)),)
CMAKE_CXX := -DCMAKE_CXX_COMPILER=$(CXX)
endif

.PHONY: all clean
all:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DBRENK_TESTS=OFF $(CMAKE_CXX)
	cmake --build $(BUILD) -j $(JOBS) --target brenk2 brenk4 brenk8 brenk16
ifneq ($(EXE),)
	cp $(BUILD)/brenk16 $(EXE)
endif

clean:
	rm -rf $(BUILD)
