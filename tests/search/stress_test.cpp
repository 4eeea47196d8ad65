/*
 * Runs the shared stress loop briefly, 60 searches from a fixed seed.
 */
#include <gtest/gtest.h>

#include "stress_support.h"

TEST(Stress, ShortSearchesBackToBack) { stress_searches(60, 12345u); }
