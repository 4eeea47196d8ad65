/*
 * Runs the shared stress loop at length, 500 searches from a fixed seed.
 */
#include <gtest/gtest.h>

#include "stress_support.h"

TEST(StressSlow, FiveHundredSearchesBackToBack) { stress_searches(500, 2024u); }
