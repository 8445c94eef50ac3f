#pragma once

// Traffic on a small loop: two straight lanes 200 m long, four metres apart, joined at both ends by
// a U-turn through a junction, driven headlessly with its physics.

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Mathf.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/scene/Scene.h"
#include "platform/traffic/LaneGraph.h"
#include "platform/traffic/TrafficComponent.h"
#include "tests/support/CarFootprints.h"
#include "tests/support/EngineScenario.h"

class TrafficLoop : public EngineScenario {
protected:
    // Lanes: up (x = 0, heading +Z), the far turn, down (x = -4, heading -Z), the near turn.
    int up = -1, farTurn = -1, down = -1, nearTurn = -1;
    int farJunction = -1, nearJunction = -1;

    std::shared_ptr<platform::LaneGraph> Loop(platform::JunctionRule farRule = platform::JunctionRule::GiveWay) {
        using platform::Vector3;
        auto g = std::make_shared<platform::LaneGraph>();
        farJunction = g->AddJunction({-2, 0, 101}, farRule);
        nearJunction = g->AddJunction({-2, 0, -101}, platform::JunctionRule::GiveWay);
        const std::array<Vector3, 2> a = {Vector3{0, 0, -100}, Vector3{0, 0, 100}};
        const std::array<Vector3, 2> b = {Vector3{-4, 0, 100}, Vector3{-4, 0, -100}};
        up = g->AddLane(a);
        down = g->AddLane(b);
        farTurn = g->AddLane(HalfCircle(100, 1), farJunction);
        nearTurn = g->AddLane(HalfCircle(-100, -1), nearJunction);
        g->Connect(up, farTurn);
        g->Connect(farTurn, down);
        g->Connect(down, nearTurn);
        g->Connect(nearTurn, up);
        g->SetApproach(up, farJunction, 0, false);
        g->SetApproach(down, nearJunction, 1, false);
        g->Finish();
        return g;
    }

    platform::TrafficComponent& Traffic(std::shared_ptr<platform::LaneGraph> graph, int pool = 10) {
        auto& go = engine.scene().CreateGameObject("Traffic");
        auto& t = go.AddComponent<platform::TrafficComponent>();
        playerObject = &engine.scene().CreateGameObject("Player");
        playerObject->transform().setPosition({40, 0, 0});
        t.player = &playerObject->transform();
        t.radius = 400.0f;
        t.density = 200.0f;
        t.poolSize = pool;
        t.SetLaneGraph(std::move(graph));
        traffic = &t;
        return t;
    }

    // Where car i's body is, as the traffic drives it.
    platform::Vector3 At(const platform::TrafficVehicle& car) const {
        return traffic->laneGraph()->PointAt(car.lane, car.s);
    }

    platform::TrafficComponent* traffic = nullptr;
    platform::GameObject* playerObject = nullptr;

private:
    static std::vector<platform::Vector3> HalfCircle(float z, float side) {
        std::vector<platform::Vector3> points;
        for (int k = 0; k <= 8; ++k) {
            const float a = platform::Mathf::PI * float(k) / 8.0f;
            // From the lane that ends here round to the other one.
            const float x = side > 0 ? -2.0f + 2.0f * std::cos(a) : -2.0f - 2.0f * std::cos(a);
            points.push_back({x, 0, z + side * 2.0f * std::sin(a)});
        }
        return points;
    }
};
