// State shared by the loader and the probe of the bitbase library.
#pragma once

#define EGBB_EXPORT extern "C" __attribute__((visibility("default")))

// Set by load_egbb_5men once the tables and the cache are up, cleared before
// they are torn down. The engine reloads only while no search runs, so probes
// never meet a load in progress.
extern bool egbb_ready;
