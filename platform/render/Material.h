#pragma once

#include <string>

#include "platform/core/Color32.h"

namespace platform {

template <typename T> class TypeBuilder;

// How a surface is drawn: plain data that scene files set on a renderer. Colours are as seen on screen
// (sRGB); the renderer lights in linear space.
struct Material {
    std::string name;
    Color32 color{255, 255, 255, 255};
    // Shaded by the sun and the ambient light, shadowed; otherwise drawn in its own colour.
    bool lit = true;
    // Blended by the colour's alpha (times the vertex alpha), drawn after the opaque surfaces, far to near.
    bool transparent = false;
    // The mesh's vertex colours multiply the colour.
    bool vertexColors = false;
    // Glows in its own colour whatever the light (lamps, tail lights); fog still covers it.
    bool emissive = false;
    // Both faces drawn (strips, flat cards); otherwise only the faces wound clockwise toward the viewer.
    bool doubleSided = false;

    static void Reflect(TypeBuilder<Material>& t);
};

}  // namespace platform
