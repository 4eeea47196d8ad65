#include "support/timing.h"

#include "support/engine_process.h"

namespace {

// On two loaded cores a slow build's thread may get a fifth of the share of
// the cores it had when its poll interval was measured, and a line through
// Wine's server may wait seconds behind other programs.
constexpr double SLOW_FACTOR = 5.0;
constexpr double SLOW_MARGIN = 3.0;

}  // namespace

bool timing_measured() { return BUILD_OPTIMISED && engine_windows_dir().empty(); }

double allowance(double seconds) { return timing_measured() ? seconds : SLOW_FACTOR * seconds + SLOW_MARGIN; }
