/*
 * Remembers whether it set a log file, so a null scope resets nothing.
 */
#include "app/LogFileScope.h"

#include "platform/core/Log.h"

LogFileScope::LogFileScope(std::FILE* file) : active_(file != nullptr) {
    if (active_) platform::Log::SetFile(file);
}

LogFileScope::~LogFileScope() {
    if (active_) platform::Log::SetFile(nullptr);
}
