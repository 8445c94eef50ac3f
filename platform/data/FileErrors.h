#pragma once

#include <string>

#include "platform/core/Printable.h"

namespace platform {

// Why a file was refused. Thrown inside the file readers and caught where a load starts; callers of
// the library only ever see line().
struct LoadError {
    std::string file;     // as shown to the user: asset-relative ("templates/bike.json") or as given
    std::string pointer;  // RFC 6901 pointer into that file ("" is the whole document)
    std::string message;

    std::string line() const { return Shown(file) + ": " + Shown(pointer) + ": " + message; }
    // The pointer and the message alone, for a fault that has no file.
    std::string where() const { return (pointer.empty() ? "" : Shown(pointer) + ": ") + message; }

    // File names and pointers come from outside (keys of the file, a path given on the command line).
    static std::string Shown(const std::string& part) {
        return Printable::Text(part, Printable::kPath, Printable::Keep::Ends);
    }
};

// Why a scene could not be written (a reference no path can name, an unregistered component).
struct SaveError {
    std::string message;
};

}  // namespace platform
