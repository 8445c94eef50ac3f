#pragma once

namespace platform {

template <typename T> class TypeBuilder;

// Two physics layers (0 to 31), as a scene file names them: numbers or layer names.
struct LayerPair {
    int a = 0;
    int b = 0;

    static void Reflect(TypeBuilder<LayerPair>& t);
};

}  // namespace platform
