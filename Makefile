# The build that testing frameworks expect: `make` builds the four release
# programs through cmake, and `make EXE=path` also leaves brenk16 at that
# path (its "Threads" option then covers 1..16, so one program serves every
# thread count a framework asks for). CXX and CC given on the command line
# or in the environment choose the compilers; BUILD names the cmake build
# folder (build-make), JOBS the parallel compiles (all cores).
BUILD ?= build-make
EXE ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

# Make's own default compilers are not a choice: only a CXX or CC that was
# given reaches cmake, which otherwise finds the system's.
given = $(filter command line environment environment override,$(origin $(1)))
COMPILERS := $(if $(call given,CXX),-DCMAKE_CXX_COMPILER="$(CXX)") $(if $(call given,CC),-DCMAKE_C_COMPILER="$(CC)")

.PHONY: all clean
all:
	cmake -S . -B "$(BUILD)" -DCMAKE_BUILD_TYPE=Release -DBRENK_TESTS=OFF $(COMPILERS)
	cmake --build "$(BUILD)" -j $(JOBS) --target brenk2 brenk4 brenk8 brenk16
ifneq ($(EXE),)
	cp "$(BUILD)/brenk16" "$(EXE)"
endif

clean:
	rm -rf "$(BUILD)"
