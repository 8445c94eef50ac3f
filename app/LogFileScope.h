#pragma once

#include <cstdio>

// Sends every log line to a file as well ("LEVEL message") while it lives; nullptr sends none.
class LogFileScope {
public:
    explicit LogFileScope(std::FILE* file);
    ~LogFileScope();
    LogFileScope(const LogFileScope&) = delete;
    LogFileScope& operator=(const LogFileScope&) = delete;

private:
    bool active_;
};
