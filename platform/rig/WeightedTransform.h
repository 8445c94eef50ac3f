#pragma once

namespace platform {

class Transform;
template <typename T> class TypeBuilder;

// One source of a constraint and its share of the blend; a source without a transform or with a
// weight that is not above 0 takes no part.
struct WeightedTransform {
    Transform* transform = nullptr;
    float weight = 1.0f;

    static void Reflect(TypeBuilder<WeightedTransform>& t);
};

}  // namespace platform
