#pragma once

namespace platform {
class TypeRegistry;
}

namespace Tollan {

// Registers the second kit's component types under their scene-file names ("Tollan.RB_Controller").
namespace TollanComponents {
void Register(platform::TypeRegistry& registry);
}

}  // namespace Tollan
