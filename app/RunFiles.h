#pragma once

#include <string>

#include "app/RunOptions.h"

// The files a run reads and writes, checked before any of them is opened.
namespace RunFiles {

// False with one line when an output (--trace-out, --log-out, --audio-out, --screenshot) names the same file as
// another output or as an input (--input, --scene-file): opening it for writing would destroy what is
// there. Paths are compared as files (device and inode, so links and other spellings count), and only
// regular files and paths that do not exist yet can clash: /dev/null may take every output.
bool CheckDistinct(const RunOptions& options, std::string& error);

}  // namespace RunFiles
