#pragma once

#include <string>

namespace platform {

// Why a scene could not be written (a reference no path can name, an unregistered component).
struct SaveError {
    std::string message;
};

}  // namespace platform
