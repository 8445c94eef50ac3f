#pragma once

#include <string>

#include "app/RunOptions.h"

// The pelmora command line: reads the flags into RunOptions and checks every value, so that a run
// starts only with options it can honour.
namespace CommandLine {

// Parse's result when the run may go ahead; otherwise Parse returns the exit status.
inline constexpr int kRun = -1;

// --help prints the help to standard output and gives 0; a bad flag or value writes one error
// line to the log and gives 2.
int Parse(int argc, const char* const* argv, RunOptions& options);

}  // namespace CommandLine
