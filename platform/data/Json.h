#pragma once

// The document type of scene, template and list files: objects keep their keys in file order, so
// errors are found in reading order and saved files list fields as they are declared.
#include <nlohmann/json.hpp>

namespace platform {
using Json = nlohmann::ordered_json;
}  // namespace platform
