#pragma once

#include <string>

namespace platform {

// Why a file was refused. Thrown inside the file readers and caught where a load starts; callers of
// the library only ever see line().
struct LoadError {
    std::string file;     // as shown to the user: asset-relative ("templates/bike.json") or as given
    std::string pointer;  // RFC 6901 pointer into that file ("" is the whole document)
    std::string message;

    std::string line() const { return file + ": " + pointer + ": " + message; }
};

}  // namespace platform
