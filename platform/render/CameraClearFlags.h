#pragma once

#include "platform/reflect/EnumEntry.h"

namespace platform {

// What a camera's image starts from: the sky gradient of the render settings, its background colour,
// only a cleared depth (drawing over the cameras before it), or nothing at all.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

PELMORA_ENUM(CameraClearFlags, {"Skybox", CameraClearFlags::Skybox}, {"SolidColor", CameraClearFlags::SolidColor},
             {"Depth", CameraClearFlags::Depth}, {"Nothing", CameraClearFlags::Nothing})

}  // namespace platform
