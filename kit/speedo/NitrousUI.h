#pragma once

#include "platform/scene/Behaviour.h"

namespace platform {
class Slider;
class Text;
template <typename T> class TypeBuilder;
}  // namespace platform

namespace Tollan {

class NitrousManager;
class VehicleSelect;

// Shows a kit bike's nitrous reserve: the current tank as a slider (its maximum one full tank of boost
// seconds) and the number of tanks as "3x". Without a nitrous manager it keeps what it showed.
class NitrousUI : public platform::Behaviour {
public:
    NitrousManager* nitrousScript = nullptr;  // may be empty
    platform::Text* tankNo = nullptr;
    platform::Slider* slider = nullptr;
    // On when the kit's vehicle chooser is in the scene (a heading reads "False If you arent using my
    // vehicle Selection script"): the slider is then the first one on this object or below it.
    bool inTestScene = false;

    static void Reflect(platform::TypeBuilder<NitrousUI>& t);

    void Start() override;
    void Update() override;

private:
    VehicleSelect* vehicleSelect = nullptr;  // the kit's vehicle chooser above, in its test scene
};

}  // namespace Tollan
