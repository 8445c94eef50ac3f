#include "bench/PeakMemory.h"

#include <fstream>
#include <string>

namespace bench {

namespace {
double StatusMB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(field.size())) / 1024.0;
    return 0.0;
}
}  // namespace

// "5" resets the high-water mark to what is resident now.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }
double ResidentMB() { return StatusMB("VmRSS:"); }
double PeakMB() { return StatusMB("VmHWM:"); }

}  // namespace bench
