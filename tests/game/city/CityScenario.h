#pragma once

// A city built headlessly from code or from a scene file, with its traffic, and what the tests ask of
// it: start points, the lanes, the solid boxes, a description of every object and mesh.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "bike/KestrelComponents.h"
#include "game/GameComponents.h"
#include "game/city/CityBuilder.h"
#include "platform/audio/AudioComponents.h"
#include "platform/data/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderComponents.h"
#include "platform/rig/RigComponents.h"
#include "platform/scene/Scene.h"
#include "platform/traffic/TrafficComponent.h"
#include "platform/traffic/TrafficComponents.h"
#include "platform/ui/UiComponents.h"
#include "platform/vcam/VcamComponents.h"
#include "tests/support/EngineScenario.h"

class CityScenario : public EngineScenario {
protected:
    CityBuilder& City(int seed, const char* name = "City", platform::TrafficComponent* traffic = nullptr) {
        auto& go = engine.scene().CreateGameObject(name);
        // Fields are set before Awake, as a file would: the builder is added to an inactive object.
        go.SetActive(false);
        auto& city = go.AddComponent<CityBuilder>();
        city.seed = seed;
        city.traffic = traffic;
        go.SetActive(true);
        return city;
    }

    platform::TrafficComponent& Traffic(platform::Transform* player) {
        auto& go = engine.scene().CreateGameObject("Traffic");
        auto& t = go.AddComponent<platform::TrafficComponent>();
        t.player = player;
        return t;
    }

    // Loads tests/game/city/scenes/NAME.json.
    void LoadScene(const std::string& name) {
        platform::TypeRegistry& types = platform::TypeRegistry::Global();
        Kestrel::KestrelComponents::Register(types);
        platform::PhysicsComponents::Register(types);
        platform::AudioComponents::Register(types);
        platform::RenderComponents::Register(types);
        platform::UiComponents::Register(types);
        platform::RigComponents::Register(types);
        platform::VcamComponents::Register(types);
        platform::TrafficComponents::Register(types);
        GameComponents::Register(types);
        const std::filesystem::path source = PELMORA_SOURCE_DIR;
        auto& scenes = engine.AddSystem(std::make_unique<platform::SceneManager>(engine, source / "assets"));
        std::string error;
        ASSERT_TRUE(scenes.LoadSceneFile(source / "tests/game/city/scenes" / (name + ".json"), error)) << error;
    }

    // Every object under root: its path, placement and what it draws or collides with, meshes as hashes.
    static std::string Describe(platform::Transform& root) {
        std::ostringstream out;
        Walk(root, "", out);
        return out.str();
    }

    // The street lane nearest to p, and how far off it p is.
    static int NearestStreetLane(const platform::LaneGraph& g, platform::Vector3 p, float& distance) {
        int best = -1;
        distance = 1e9f;
        for (int i = 0; i < g.laneCount(); ++i) {
            if (g.lane(i).junction >= 0) continue;
            const float d = g.DistanceTo(i, p);
            if (d < distance) distance = d, best = i;
        }
        return best;
    }

    // Whether a footprint of that size at p, heading along d, touches any of the city's solid boxes.
    static bool TouchesSolid(const CityBuilder& city, platform::Vector3 p, platform::Vector3 size) {
        const float r = 0.5f * std::hypot(size.x, size.z);
        for (const platform::Bounds& b : city.solids()) {
            const platform::Vector3 lo = b.min(), hi = b.max();
            if (p.x + r > lo.x && p.x - r < hi.x && p.z + r > lo.z && p.z - r < hi.z && hi.y > 0.5f) return true;
        }
        return false;
    }

private:
    static std::uint64_t Hash(const void* data, std::size_t bytes, std::uint64_t h) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
        return h;
    }
    template <typename V> static std::uint64_t Hash(const V& v, std::uint64_t h) {
        return v.empty() ? h : Hash(v.data(), v.size() * sizeof(v[0]), h);
    }

    static void Walk(platform::Transform& t, const std::string& parent, std::ostringstream& out) {
        const std::string path = parent + "/" + t.gameObject().name();
        const platform::Vector3 p = t.position();
        out << path << " (" << p.x << ", " << p.y << ", " << p.z << ")";
        for (const auto& c : t.gameObject().components()) {
            if (auto* f = dynamic_cast<platform::MeshFilter*>(c.get()); f && f->sharedMesh()) {
                const platform::Mesh& m = *f->sharedMesh();
                std::uint64_t h = 14695981039346656037ull;
                h = Hash(m.vertices(), h);
                h = Hash(m.colors(), h);
                h = Hash(m.triangles(), h);
                out << " mesh " << m.vertexCount() << ":" << h;
            } else if (auto* b = dynamic_cast<platform::BoxCollider*>(c.get())) {
                out << " box " << b->center.x << "," << b->center.z << "," << b->size.y;
            } else if (auto* mc = dynamic_cast<platform::MeshCollider*>(c.get())) {
                out << " solid " << Hash(mc->vertices(), 1469598103934665603ull);
            }
        }
        out << "\n";
        for (platform::Transform* child : t.children()) Walk(*child, path, out);
    }
};
