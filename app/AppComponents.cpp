#include "app/AppComponents.h"

#include "app/DemoMover.h"
#include "platform/data/TypeRegistry.h"

void AppComponents::Register(platform::TypeRegistry& registry) { registry.Register<DemoMover>(DemoMover::kTypeName); }
