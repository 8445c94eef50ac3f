/*
 * Hands the type registry the camera, noise and director component types in turn, each under a
 * literal name equal to its class name.
 */
#include "platform/vcam/VcamComponents.h"

#include "platform/reflect/TypeRegistry.h"
#include "platform/vcam/CameraDirector.h"
#include "platform/vcam/CameraNoise.h"
#include "platform/vcam/VirtualCamera.h"

namespace platform {

void VcamComponents::Register(TypeRegistry& registry) {
    registry.Register<VirtualCamera>("VirtualCamera");
    registry.Register<CameraNoise>("CameraNoise");
    registry.Register<CameraDirector>("CameraDirector");
}

}  // namespace platform
