// Traffic driving a loop: cars fill it and keep their distance and lanes, wait at a red signal, stop
// behind the player, stand after a hit and drive on, and hostile settings or graphs stop nothing.

#include <cmath>
#include <limits>
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "tests/traffic/TrafficLoop.h"

namespace {

using platform::TrafficVehicle;
using platform::Vector3;

// Overlap and lane-keeping are asserted in each of the 60 s of frames, so a brief touch fails as
// surely as a lasting one.
TEST_F(TrafficLoop, CarsFillTheLoopAndKeepTheirDistanceAndLanes) {
    Traffic(Loop(), 10);
    Frames(2);
    EXPECT_EQ(traffic->activeCars(), 10) << "the loop fills at once";
    float travelled = 0.0f;
    for (int f = 0; f < FramesIn(60.0f); ++f) {
        Frame();
        ASSERT_EQ(CarFootprints::FirstOverlap(*traffic), "") << "frame " << f;
        for (const TrafficVehicle& car : traffic->cars()) {
            if (!car.active) continue;
            travelled += car.speed * frameTime;
            // The body follows the lane (a physics step behind at most).
            ASSERT_LT(Vector3::Distance(car.object->transform().position(), At(car)), 0.6f) << "frame " << f;
        }
    }
    // An average of 200 m per car in 60 s is about 3.3 m/s, low enough to allow for slowing but
    // out of reach for a jammed loop.
    EXPECT_GT(travelled / 10.0f, 200.0f) << "cars go round, not stand";
    EXPECT_EQ(traffic->activeCars(), 10);
}

TEST_F(TrafficLoop, ARedSignalHoldsCarsAtTheLine) {
    Traffic(Loop(platform::JunctionRule::Signal), 8);
    int entered = 0, enteredOnRed = 0, waited = 0;
    // The lane each car was on a frame ago. Starting at -1 keeps a car first seen on the turn from
    // counting as one that crossed the line.
    std::vector<int> lanes(8, -1);
    float sinceGreen = 0.0f;
    for (int f = 0; f < FramesIn(80.0f); ++f) {
        Frame();
        // Seconds since the signal was last green, held at 0 while it is. It tells a car rolling
        // in just after the change, at 3 s say, from one that ran the red at 5 s.
        sinceGreen = traffic->IsGreen(farJunction, 0) ? 0.0f : sinceGreen + frameTime;
        const auto cars = traffic->cars();
        for (std::size_t i = 0; i < cars.size(); ++i) {
            if (lanes[i] == up && cars[i].lane == farTurn) {
                ++entered;
                // Let in while green; the last one may still be rolling in as it changes.
                if (sinceGreen > 4.0f) ++enteredOnRed;
            }
            // Counts frames, not cars: one car standing for a second adds 60. Within 12 m of the
            // lane's end at 200 means s above 188.
            if (cars[i].lane == up && cars[i].speed < 0.1f && 200.0f - cars[i].s < 12.0f && sinceGreen > 1.0f) ++waited;
            lanes[i] = cars[i].lane;
        }
    }
    EXPECT_GT(entered, 3);
    EXPECT_EQ(enteredOnRed, 0);
    EXPECT_GT(waited, 0) << "someone stood at the line";
}

TEST_F(TrafficLoop, CarsStopBehindThePlayerInTheirLane) {
    Traffic(Loop(), 6);
    playerObject->transform().setPosition({0, 0, 0});  // on the up lane, halfway
    // Starts out huge, so the final check also fails if no car ever came up behind the player.
    float closest = 1e9f;
    for (int f = 0; f < FramesIn(40.0f); ++f) {
        Frame();
        for (const TrafficVehicle& car : traffic->cars()) {
            // The player stands at s = 100; cars beyond that have it behind them and cannot queue
            // for it.
            if (!car.active || car.lane != up || car.s > 100.0f) continue;
            // Measured from the car's front, as s marks its middle: a 4 m car at s = 90 reaches to
            // 92 and leaves 8 m.
            const float gap = 100.0f - (car.s + car.size.z * 0.5f);
            ASSERT_GT(gap, 0.5f) << "a car ran into the player";
            closest = std::min(closest, gap);
        }
    }
    EXPECT_LT(closest, 8.0f) << "the first car queued close behind";
}

TEST_F(TrafficLoop, AHitCarStandsForItsTimeThenDrivesOn) {
    auto& t = Traffic(Loop(), 1);
    t.hitStopSeconds = 2.0f;
    Seconds(1.0f);
    ASSERT_EQ(t.activeCars(), 1);
    t.Hit(0);
    // Read straight after the hit with no frame between, so the check below demands a dead stop,
    // not a braking distance.
    const float s = t.cars()[0].s;
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(t.cars()[0].s, s) << "still standing";
    // 3.5 s after the hit in all, which leaves 1.5 s past the stop time to pick up speed.
    Seconds(2.0f);
    EXPECT_GT(t.cars()[0].speed, 1.0f) << "driving again";
    t.Hit(-1);
    t.Hit(5);  // no such cars: nothing happens
}

// The settings change after the traffic is set up, so they must be limited while it runs: the
// speed limit to at most 70, the radius to at least 20 and the pool to kMaxPool.
TEST_F(TrafficLoop, HostileSettingsAndGraphsAreTamed) {
    auto& t = Traffic(Loop(), 100000);
    t.density = std::numeric_limits<float>::quiet_NaN();
    t.radius = -5.0f;
    t.speedLimit = std::numeric_limits<float>::infinity();
    Seconds(1.0f);
    EXPECT_EQ(int(t.cars().size()), platform::TrafficComponent::kMaxPool);
    EXPECT_LE(t.speedLimit, 70.0f);
    EXPECT_GE(t.radius, 20.0f);
    for (const TrafficVehicle& car : t.cars()) EXPECT_TRUE(std::isfinite(car.s));

    // Finish is not called on this graph. Setting it must clear the active cars at once, before
    // another frame, and log a single error; later frames and a direct Spawn must then put no car
    // on it.
    auto unfinished = std::make_shared<platform::LaneGraph>();
    t.SetLaneGraph(unfinished);
    EXPECT_EQ(t.activeCars(), 0);
    EXPECT_EQ(platform::Log::CountCaptured("before it was finished", platform::LogLevel::Error), 1);
    Seconds(0.5f);
    EXPECT_EQ(t.activeCars(), 0);
    EXPECT_EQ(t.Spawn(0, 10.0f), -1);
}

}  // namespace
