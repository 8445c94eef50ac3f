/*
 * Runs the boost as a small state machine over two linked levels, the boost time left and the
 * refill level of the current tank. Update only samples the key and latches a press; FixedUpdate
 * spends or refills the tank through HoldStep or TankStep, depending on saveNitrous. Burn and
 * NitrousRefil move both levels in proportion, so switching between them causes no jump. The
 * values set before Start serve as the full capacities.
 */
#include "kit/bike_physics/NitrousManager.h"

#include <algorithm>
#include <cmath>

#include "kit/bike_physics/RB_Controller.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Mathf.h"
#include "platform/input/Input.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/GameObject.h"

namespace Tollan {

namespace Mathf = platform::Mathf;

namespace {
constexpr float kStep = 0.02f;
// 150 float steps of 0.02 from 3 leave a few millionths: amounts this close to an end are at it,
// so a tank lasts exactly its number of steps.
constexpr float kResidue = 1e-4f;

// Pulls a value to the end it has practically reached, so that the comparisons with 0 and with
// full succeed on the expected step.
float Snap(float value, float end) { return std::fabs(value - end) <= kResidue ? end : value; }
}  // namespace

bool NitrousManager::Crashed() const { return rbScript && rbScript->isCrashed; }

// With 5 refill seconds for 3 boost seconds the rate is 1.667, so each burn step takes 0.0333 off
// the refill level and both levels reach 0 after 150 steps.
float NitrousManager::RefilPerBurn() const {
    return ogTimeToEmptyTanks > 0 ? ogTimeToRefilTanks / ogTimeToEmptyTanks : 0.0f;
}

void NitrousManager::ShowBoost(bool on) {
    if (vfx) vfx->SetActive(on);
    if (!nitrousSFX) return;
    // Started once, not every step: a restart each step would only ever play its first 20 ms.
    if (on && !nitrousSFX->isPlaying()) nitrousSFX->Play();
    if (!on && nitrousSFX->isPlaying()) nitrousSFX->Stop();
}

void NitrousManager::Start() {
    rbScript = GetComponent<RB_Controller>();
    if (!hasNitrous) return;
    // The levels are copied before any step changes them; every later clamp, refill and tank
    // change is measured against these copies.
    ogTimeToRefilTanks = timeToRefil;
    ogTimeToEmptyTanks = timeToEmptyTank;
    ogNoTanks = float(numberOfTanks);
    if (vfx) vfx->SetActive(false);
}

void NitrousManager::Update() {
    if (!hasNitrous || Crashed()) return;
    isHoldingNitrous = platform::Input::GetKey(kBoostKey);
    if (!isHoldingNitrous) return;
    // Latches the press for TankStep, so releasing the key does not end the burn; TankStep clears
    // it when the tank is used up.
    startBoost = true;
    if (numberOfTanks == 0) ShowBoost(false);
}

void NitrousManager::FixedUpdate() {
    if (!hasNitrous) return;
    if (saveNitrous)
        HoldStep();
    else
        TankStep();
    // The inner max keeps the upper bound from falling below 0 when a time is set negative.
    timeToRefil = Mathf::Clamp(timeToRefil, 0.0f, std::max(ogTimeToRefilTanks, 0.0f));
    timeToEmptyTank = Mathf::Clamp(timeToEmptyTank, 0.0f, std::max(ogTimeToEmptyTanks, 0.0f));
}

void NitrousManager::Burn() {
    if (!(timeToEmptyTank > 0 && numberOfTanks >= 1)) {
        // isBoosting keeps its value: only a refill clears it.
        ShowBoost(false);
        return;
    }
    ShowBoost(true);
    isBoosting = true;
    timeToEmptyTank = Snap(timeToEmptyTank - kStep, 0.0f);
    timeToRefil = Snap(timeToRefil - RefilPerBurn() * kStep, 0.0f);
}

void NitrousManager::NextTank() {
    --numberOfTanks;
    timeToEmptyTank = ogTimeToEmptyTanks;
    timeToRefil = ogTimeToRefilTanks;
}

void NitrousManager::HoldStep() {
    if (!isHoldingNitrous || Crashed()) {
        NitrousRefil();
        return;
    }
    Burn();
    // After the last tank the count is 0 with both levels full, and Burn does nothing until the
    // key is released. The first refill step then finds a full level and turns it into one empty
    // tank.
    if (timeToEmptyTank <= 0 && numberOfTanks >= 1) NextTank();
}

void NitrousManager::TankStep() {
    if (!startBoost || Crashed()) {
        NitrousRefil();
        return;
    }
    Burn();
    if (timeToEmptyTank <= 0 && numberOfTanks >= 1) {
        NextTank();
        startBoost = false;
    }
    // The last tank used up: one empty tank, which refills.
    if (numberOfTanks == 0) {
        // NextTank has just filled both levels, so they are emptied again here.
        timeToEmptyTank = 0;
        timeToRefil = 0;
        numberOfTanks = 1;
    }
}

void NitrousManager::NitrousRefil() {
    ShowBoost(false);
    isBoosting = false;
    // Landing exactly on full lets the equality test below succeed in this step. A larger
    // overshoot is cut back by the clamp in FixedUpdate and is found equal one step later.
    if (timeToRefil < ogTimeToRefilTanks) timeToRefil = Snap(timeToRefil + kStep, ogTimeToRefilTanks);
    // A refill time of 0 or less refills at once.
    const float full = ogTimeToRefilTanks > 0 ? Mathf::Clamp01(timeToRefil / ogTimeToRefilTanks) : 1.0f;
    // The boost time is derived from the refill level: 2.5 of 5 refill seconds gives 1.5 of 3
    // boost seconds.
    timeToEmptyTank = ogTimeToEmptyTanks * full;
    // With 2 of 3 tanks, a full level raises the count to 3 and the new tank starts at 0, taking
    // 250 steps to fill. At the starting count the level simply stays full.
    if (timeToRefil == ogTimeToRefilTanks && float(numberOfTanks) != ogNoTanks) {
        timeToEmptyTank = 0;
        timeToRefil = 0;
        ++numberOfTanks;
    }
}

void NitrousManager::Reflect(platform::TypeBuilder<NitrousManager>& t) {
    using N = NitrousManager;
    t.State("isBoosting", &N::isBoosting)
        .Field("nitrousPower", &N::nitrousPower)
        .Field("forwardForce", &N::forwardForce)
        .Field("timeToEmptyTank", &N::timeToEmptyTank)
        .Field("timeToRefil", &N::timeToRefil)
        .Field("numberOfTanks", &N::numberOfTanks)
        .Field("saveNitrous", &N::saveNitrous)
        .Field("vfx", &N::vfx)
        .Field("nitrousSFX", &N::nitrousSFX)
        .State("isHoldingNitrous", &N::isHoldingNitrous)
        .State("ogTimeToRefilTanks", &N::ogTimeToRefilTanks)
        .State("ogTimeToEmptyTanks", &N::ogTimeToEmptyTanks)
        .State("ogNoTanks", &N::ogNoTanks)
        .State("startBoost", &N::startBoost)
        .Field("hasNitrous", &N::hasNitrous)
        .State("rbScript", &N::rbScript);
}

}  // namespace Tollan
