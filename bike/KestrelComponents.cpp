#include "bike/KestrelComponents.h"

#include "bike/BikeInputProvider.h"
#include "bike/KestrelBikeController.h"
#include "bike/SkidmarkController.h"
#include "bike/UiButton_Kstl.h"
#include "platform/reflect/TypeRegistry.h"

namespace Kestrel {

void KestrelComponents::Register(platform::TypeRegistry& registry) {
    registry.Register<KestrelBikeController>("Kestrel.KestrelBikeController");
    registry.Register<BikeInputProvider>("Kestrel.BikeInputProvider");
    registry.Register<UiButton_Kstl>("Kestrel.UiButton_Kstl");
    registry.Register<SkidmarkController>("Kestrel.SkidmarkController");
}

}  // namespace Kestrel
