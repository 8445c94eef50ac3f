#pragma once

namespace bench {

// Resident memory as Linux counts it (0 where it does not tell), so that a benchmark can state what
// one step takes: reset, run the step, then PeakMB() - the ResidentMB() read at the reset.
void ResetPeak();
double ResidentMB();
double PeakMB();

}  // namespace bench
