/*
 * Binds each user interface component type to a fixed string in the type registry. Scenes refer to
 * the types by these strings, so renaming one here leaves scenes that use the old name without a
 * match.
 */
#include "platform/ui/UiComponents.h"

#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace platform {

void UiComponents::Register(TypeRegistry& registry) {
    registry.Register<Canvas>("Canvas");
    registry.Register<UiRect>("UiRect");
    registry.Register<Image>("Image");
    registry.Register<Text>("Text");
    registry.Register<Button>("Button");
    registry.Register<Slider>("Slider");
    registry.Register<PointerEvents>("PointerEvents");
}

}  // namespace platform
