#pragma once

#include <cstdio>
#include <string>

// A file the run writes (trace, log), or standard output when no path is given. Closes on
// destruction; a write failure is remembered so that the run can report it.
class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // An empty path means standard output. False, with the reason in error, when it cannot open.
    bool Open(const std::string& path, std::string& error);
    std::FILE* get() const { return file_; }
    const std::string& name() const { return name_; }
    // Flushes; false when anything written so far was lost.
    bool Finish();
    // The errno of a failed Finish; 0 when it did not fail or gave no reason.
    int error() const { return error_; }

private:
    std::FILE* file_ = nullptr;
    bool owned_ = false;
    std::string name_;
    int error_ = 0;
};
