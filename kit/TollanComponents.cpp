#include "kit/TollanComponents.h"

#include "kit/inputs/Input_Manager.h"
#include "kit/inputs/KeyboardInput.h"
#include "platform/reflect/TypeRegistry.h"

namespace Tollan {

void TollanComponents::Register(platform::TypeRegistry& registry) {
    registry.Register<Input_Manager>("Tollan.Input_Manager");
    registry.Register<KeyboardInput>("Tollan.KeyboardInput");
}

}  // namespace Tollan
