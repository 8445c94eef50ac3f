/*
 * Keeps one bike of a list active together with its camera rig. Awake switches every bike off,
 * enables the current one and hooks up the buttons; each later step disables the current bike,
 * moves the index with wrap-around and enables the new one.
 */
#include "bike/BikeSwitcher.h"

#include "bike/CameraController.h"
#include "bike/KestrelBikeController.h"
#include "bike/RagdollActivator.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace Kestrel {

void BikeSwitcher::Awake() {
    // Every rig has left its bike's hierarchy by now, so a bike and its rig are switched apart.
    for (std::size_t i = 0; i < bikes.size(); ++i) DisableBike(int(i));
    if (!bikes.empty()) EnableBike(currentBikeIndex);
    if (nextBikeButton) nextBikeButton->onClick.AddListener([this] { SwitchToNextBike(); });
    if (previousBikeButton) previousBikeButton->onClick.AddListener([this] { SwitchToPreviousBike(); });
}

void BikeSwitcher::EnableBike(int index) {
    // The range check comes first, so a negative index is never converted to an unsigned one. A
    // null entry is skipped, which leaves no bike shown while the index rests on it.
    if (!InRange(index) || !bikes[std::size_t(index)]) return;
    KestrelBikeController& bike = *bikes[std::size_t(index)];
    bike.gameObject().SetActive(true);
    // The crash is ended after the bike object is active again and before its cameras come on.
    if (RagdollActivator* crash = bike.bikeReferences.ragdollActivator) crash->ReEnableBike();
    if (CameraController* cameras = bike.bikeReferences.cameraController) {
        cameras->gameObject().SetActive(true);
        cameras->NameAfterBike();
    }
}

void BikeSwitcher::DisableBike(int index) {
    if (!InRange(index) || !bikes[std::size_t(index)]) return;
    KestrelBikeController& bike = *bikes[std::size_t(index)];
    bike.gameObject().SetActive(false);
    if (CameraController* cameras = bike.bikeReferences.cameraController) cameras->gameObject().SetActive(false);
}

void BikeSwitcher::SwitchToNextBike() {
    if (bikes.empty()) return;
    DisableBike(currentBikeIndex);
    // With three bikes, index 2 gives 3 % 3 = 0.
    currentBikeIndex = (currentBikeIndex + 1) % int(bikes.size());
    EnableBike(currentBikeIndex);
}

void BikeSwitcher::SwitchToPreviousBike() {
    if (bikes.empty()) return;
    DisableBike(currentBikeIndex);
    // Adding the size first keeps the dividend from going negative, since % keeps the sign in C++:
    // with three bikes, index 0 gives (0 + 3 - 1) % 3 = 2, where -1 % 3 would give -1.
    currentBikeIndex = (currentBikeIndex + int(bikes.size()) - 1) % int(bikes.size());
    EnableBike(currentBikeIndex);
}

// Also returns nullptr when the current entry itself is null, so callers must check even with a
// filled list.
KestrelBikeController* BikeSwitcher::GetCurrentBike() const {
    return InRange(currentBikeIndex) ? bikes[std::size_t(currentBikeIndex)] : nullptr;
}

void BikeSwitcher::Reflect(platform::TypeBuilder<BikeSwitcher>& t) {
    t.Field("bikes", &BikeSwitcher::bikes)
        .Field("nextBikeButton", &BikeSwitcher::nextBikeButton)
        .Field("previousBikeButton", &BikeSwitcher::previousBikeButton)
        .State("currentBikeIndex", &BikeSwitcher::currentBikeIndex)
        .Method("SwitchToNextBike", &BikeSwitcher::SwitchToNextBike)
        .Method("SwitchToPreviousBike", &BikeSwitcher::SwitchToPreviousBike);
}

}  // namespace Kestrel
