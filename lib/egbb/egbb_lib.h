// State shared by the loader and the probe of the bitbase library.
#pragma once

#include <cstddef>
#include <cstdint>

#define EGBB_EXPORT extern "C" __attribute__((visibility("default")))

// Set by load_egbb_5men once the tables and the caches are up, cleared before
// a reload closes them. The engine reloads only while no search runs, so
// probes never meet a load in progress; nothing else closes them.
extern bool egbb_ready;

// The answer table in front of the tablebase probe (results.cpp). Its share of
// the cache the engine grants; allocated at load, so probes allocate nothing.
constexpr int RESULTS_SHARE_PERCENT = 25;
bool results_open(size_t bytes);
void results_close();
// The exact position key of a checked probe: side, kings, three pairs.
uint64_t results_position(int player, int w_king, int b_king, const int* piece, const int* square);
bool results_find(uint64_t position, int& answer);
void results_store(uint64_t position, int answer);
