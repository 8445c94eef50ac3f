#pragma once

#include <vector>

#include "platform/physics/LayerPair.h"
#include "platform/scene/Component.h"

namespace platform {

template <typename T> class TypeBuilder;

// A scene's rule of which physics layers never touch, given to its physics world when the object
// wakes: a rider's parts pass through their own vehicle and each other, for example. Layers outside
// 0..31 are passed over.
class LayerCollisions final : public Component {
public:
    std::vector<LayerPair> ignore;

    static void Reflect(TypeBuilder<LayerCollisions>& t);

    void Awake() override;
};

}  // namespace platform
