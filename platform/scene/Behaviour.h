#pragma once

#include "platform/scene/Component.h"

namespace platform {

// A component that can be enabled and disabled; OnEnable/OnDisable follow the flag while its object is
// active.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isEnabled() const override { return enabled_; }

private:
    bool enabled_ = true;
};

}  // namespace platform
