/*
 * Enters the kit's component types in the type registry, each under a fixed string name, after
 * handing the same registry to the rig and virtual camera modules for theirs.
 */
#include "bike/KestrelComponents.h"

#include "bike/BikeInputProvider.h"
#include "bike/BikeSwitcher.h"
#include "bike/BikerAnimationController.h"
#include "bike/BikerAnimationTargets.h"
#include "bike/BikerRigReferences.h"
#include "bike/CameraController.h"
#include "bike/KestrelBikeController.h"
#include "bike/RagdollActivator.h"
#include "bike/RagdollReference.h"
#include "bike/ResetBike.h"
#include "bike/SkidmarkController.h"
#include "bike/SkidmarkPool.h"
#include "bike/UiButton_Kstl.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/rig/RigComponents.h"
#include "platform/vcam/VcamComponents.h"

namespace Kestrel {

void KestrelComponents::Register(platform::TypeRegistry& registry) {
    // The riders' skeletons and constraints, and the chase cameras, come with the kit's bikes.
    platform::RigComponents::Register(registry);
    platform::VcamComponents::Register(registry);
    // The string, not the C++ class name, is what scene files refer to: a class can be renamed
    // freely while its string stays, but changing the string orphans scenes already saved with it.
    registry.Register<KestrelBikeController>("Kestrel.KestrelBikeController");
    registry.Register<BikeInputProvider>("Kestrel.BikeInputProvider");
    registry.Register<UiButton_Kstl>("Kestrel.UiButton_Kstl");
    registry.Register<SkidmarkController>("Kestrel.SkidmarkController");
    // A scene may place its own pool to set MaxSections; SkidmarkPool::Of looks for a placed one
    // and creates a pool with the default limit only when it finds none.
    registry.Register<SkidmarkPool>("Kestrel.SkidmarkPool");
    registry.Register<BikerAnimationController>("Kestrel.BikerAnimationController");
    registry.Register<BikerAnimationTargets>("Kestrel.BikerAnimationTargets");
    registry.Register<BikerRigReferences>("Kestrel.BikerRigReferences");
    registry.Register<RagdollActivator>("Kestrel.RagdollActivator");
    registry.Register<RagdollReference>("Kestrel.RagdollReference");
    registry.Register<BikeSwitcher>("Kestrel.BikeSwitcher");
    registry.Register<ResetBike>("Kestrel.ResetBike");
    registry.Register<CameraController>("Kestrel.CameraController");
}

}  // namespace Kestrel
