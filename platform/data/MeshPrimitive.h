#pragma once

// Moved below physics and render; kept so that includes of the old place still build.
#include "platform/mesh/MeshPrimitive.h"
