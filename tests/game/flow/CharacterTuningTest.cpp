// How the three characters ride on the test track: the figures the README's tuning table shows, and
// the feel they were tuned for (all five gears, a quick start, turns that widen with speed, a jump).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bike/BikeInputProvider.h"
#include "bike/KestrelBikeController.h"
#include "game/flow/GameManager.h"
#include "platform/core/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "tests/game/flow/FlowScenario.h"

namespace {

using namespace platform;

struct Figures {
    float topSpeed = 0;         // km/h within the track's 530 m diagonal
    float zeroTo100 = -1;       // seconds from a standstill
    std::vector<float> shifts;  // km/h at each change up
    float radius[3] = {};       // metres at 10, 20 and 30 m/s
    float kickerSpeed = 0;      // km/h at the kicker's lip, from a standstill 48 m before it
    float jumpHeight = 0;       // metres the bike rises above its ride height
};

class CharacterTuningTest : public FlowScenario {
protected:
    void Spawn(int character) {
        Log::ClearCaptured();
        Store(character);
        LoadFile("tuning");
        Frame();
        gm = engine.scene().FindFirstObjectOfType<GameManager>();
        bike = gm->player()->GetComponent<Kestrel::KestrelBikeController>();
        // The controls are given here, not by keys.
        gm->player()->GetComponent<Kestrel::BikeInputProvider>()->setEnabled(false);
    }
    void Controls(float gas, float right) { bike->provideInput(gas, 0, 0, 0, right, 0); }
    float Speed() const { return bike->localBikeVelocity().magnitude(); }
    Transform& Rotator() { return *bike->bikeReferences.Rotator; }
    // Stands the bike still at p facing along +z.
    void Place(Vector3 p) {
        gm->player()->transform().setPosition(p);
        Rotator().setRotation(Quaternion::identity());
        bike->bikeReferences.BikeRb->setVelocity(Vector3::zero());
        Controls(0, 0);
        Seconds(1.0f);
    }

    void Accelerate(Figures& f) {
        Seconds(1.0f);
        Controls(1, 0);
        int gear = bike->CurrntGearProperty();
        for (int i = 0; i < FramesIn(14.0f); ++i) {
            Frame();
            const float v = Speed();
            f.topSpeed = std::max(f.topSpeed, v * 3.6f);
            if (f.zeroTo100 < 0 && v * 3.6f >= 100.0f) f.zeroTo100 = float(i + 1) * frameTime;
            if (bike->CurrntGearProperty() != gear) {
                gear = bike->CurrntGearProperty();
                f.shifts.push_back(v * 3.6f);
            }
        }
    }
    // The radius of the circle ridden at speed v with the bars held right: v over the turn rate.
    float Radius(float v) {
        Place({0, 0.2f, -20});
        Controls(0, 1);
        auto hold = [&](int frames) {
            for (int i = 0; i < frames; ++i) {
                bike->bikeReferences.BikeRb->setVelocity(Rotator().forward() * v);
                Frame();
            }
        };
        hold(FramesIn(1.0f));
        const float from = Rotator().eulerAngles().y;
        hold(FramesIn(1.0f));
        const float turned = std::fabs(Mathf::DeltaAngle(from, Rotator().eulerAngles().y)) * Mathf::Deg2Rad;
        return turned > 0 ? v / turned : INFINITY;
    }
    void Kicker(Figures& f) {
        Place({0, 0.2f, 0});
        const float rideHeight = gm->player()->transform().position().y;
        Controls(1, 0);
        for (int i = 0; i < FramesIn(8.0f); ++i) {
            Frame();
            const Vector3 p = gm->player()->transform().position();
            if (p.z < 50.0f) f.kickerSpeed = Speed() * 3.6f;
            if (p.z > 52.0f) f.jumpHeight = std::max(f.jumpHeight, p.y - rideHeight);
            if (p.z > 52.0f && bike->bikeIsGrounded) break;
        }
    }

    GameManager* gm = nullptr;
    Kestrel::KestrelBikeController* bike = nullptr;
};

TEST_F(CharacterTuningTest, EachCharacterShiftsThroughFiveGearsStartsQuicklyAndTurnsWiderAsItGoesFaster) {
    Systems();
    const char* names[] = {"sport", "dirt", "cruiser"};
    std::printf(
        "| character | top speed km/h | 0-100 km/h s | gear changes km/h | radius at 10 / 20 / 30 m/s | kicker: speed "
        "km/h, height m |\n");
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(names[c]);
        Figures f;
        Spawn(c);
        Accelerate(f);
        for (int i = 0; i < 3; ++i) f.radius[i] = Radius(10.0f * float(i + 1));
        Kicker(f);
        std::string shifts;
        for (float s : f.shifts) shifts += (shifts.empty() ? "" : ", ") + std::to_string(int(std::lround(s)));
        std::printf("| %s | %.0f | %.1f | %s | %.0f / %.0f / %.0f | %.0f, %.2f |\n", names[c], double(f.topSpeed),
                    double(f.zeroTo100), shifts.c_str(), double(f.radius[0]), double(f.radius[1]), double(f.radius[2]),
                    double(f.kickerSpeed), double(f.jumpHeight));
        EXPECT_EQ(f.shifts.size(), 4u) << "gears 1 to 5, each change once";
        for (std::size_t i = 1; i < f.shifts.size(); ++i) EXPECT_GT(f.shifts[i], f.shifts[i - 1] + 10.0f);
        EXPECT_GT(f.zeroTo100, 0.0f);
        EXPECT_LT(f.zeroTo100, 7.0f);
        EXPECT_GT(f.radius[0], 6.0f) << "no tight circles at city speed";
        EXPECT_GT(f.radius[1], f.radius[0] * 2.0f);
        EXPECT_GT(f.radius[2], f.radius[1] * 1.5f);
        EXPECT_GT(f.jumpHeight, 0.2f);
        EXPECT_EQ(Count("", LogLevel::Warning), Count("TrafficComponent not found", LogLevel::Error)) << "nothing else";
    }
}

}  // namespace
