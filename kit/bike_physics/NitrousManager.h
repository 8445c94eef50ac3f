#pragma once

#include "platform/core/KeyCode.h"
#include "platform/scene/Behaviour.h"

namespace platform {
class AudioSource;
class GameObject;
template <typename T> class TypeBuilder;
}  // namespace platform

namespace Tollan {

class RB_Controller;

// The kit bike's nitrous: a boost drawn from refilling tanks. The current tank burns while the boost
// key (left Alt) is held, or, with saveNitrous off, one press burns a whole tank; otherwise it
// refills, and a refill completed below the starting number of tanks banks the tank and starts
// the next from empty. Every amount moves by 0.02 per physics step, whatever the step's length.
class NitrousManager : public platform::Behaviour {
public:
    static constexpr platform::KeyCode kBoostKey = platform::KeyCode::LeftAlt;

    bool isBoosting = false;
    float nitrousPower = 200;  // torque added to the drive, or a forward force
    bool forwardForce = false;
    float timeToEmptyTank = 3;  // seconds of boost left in the current tank
    float timeToRefil = 5;      // refill level of the current tank, in refill seconds
    int numberOfTanks = 3;
    bool saveNitrous = true;
    platform::GameObject* vfx = nullptr;
    platform::AudioSource* nitrousSFX = nullptr;
    float ogTimeToEmptyTanks = 0;  // boost seconds of a full tank, from the first frame on
    bool hasNitrous = true;

    static void Reflect(platform::TypeBuilder<NitrousManager>& t);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    bool Crashed() const;
    void HoldStep();
    void TankStep();
    void Burn();
    // Banks an emptied tank: the next one starts full.
    void NextTank();
    void NitrousRefil();
    void ShowBoost(bool on);
    // Refill seconds used per boost second, so that the refill level follows the tank.
    float RefilPerBurn() const;

    bool isHoldingNitrous = false;
    float ogTimeToRefilTanks = 0;
    float ogNoTanks = 0;
    bool startBoost = false;
    RB_Controller* rbScript = nullptr;
};

}  // namespace Tollan
