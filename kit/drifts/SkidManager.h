#pragma once

#include <array>
#include <vector>

#include "platform/scene/Behaviour.h"

namespace platform {
class AudioSource;
class GameObject;
class ObjectTemplate;
class ParticleSystem;
class Transform;
class WheelCollider;
template <typename T> class TypeBuilder;
}  // namespace platform

namespace Tollan {

class RB_Controller;

// Shows where the kit bike's wheels slide: a trail hangs under each sliding wheel, one smoke particle
// a frame puffs at its contact point and the skid sound plays. A trail that ends lies in the world for
// 30 s; the sound stops soundStopDelay after the last skid.
//
// Trails come from a pool made before the first frame (trailPoolSize of them), so that skids make
// nothing at run time; when every pooled trail is in use, the one lying longest is taken up first.
class SkidManager : public platform::Behaviour {
public:
    static constexpr float kTrailLife = 30.0f;  // seconds a detached trail lies
    static constexpr int kWheels = 2;           // rear, front
    static constexpr int kMaxTrailPool = 64;

    bool enableSkidSettings = true;
    bool frontWheelSkids = false;
    float minForwadSlipForSkid = 0.4f;
    float minSidewaysSlipForSkid = 0.4f;
    const platform::ObjectTemplate* skidTrail = nullptr;
    const platform::ObjectTemplate* smokePrefab = nullptr;
    platform::AudioSource* skidSound = nullptr;
    float soundStopDelay = 0.5f;     // seconds
    float skidMarkStopDelay = 0.5f;  // seconds
    int trailPoolSize = 8;           // 3 to 64

    // The trail hanging under wheel i (0 rear, 1 front), or nullptr.
    platform::GameObject* trailOf(int wheel) const;
    // Pooled trails lying in the world, and smoke particles alive on wheel i.
    int lyingTrails() const;
    platform::ParticleSystem* smokeOf(int wheel) const;
    float soundTime() const { return soundTimer; }
    float skidMarkTime() const { return skidMarkTimer; }

    static void Reflect(platform::TypeBuilder<SkidManager>& t);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class TrailState : char { Free, Hanging, Lying };

    void CheckWheel(int j, platform::WheelCollider& wheel, int& skidding);
    void StartOrKeepTrail(int i, platform::WheelCollider& wheel);
    void EndTrail(int i);
    int TakeTrail();
    void ReleaseExpired();
    void UpdateSound(int skidding);

    RB_Controller* rbController = nullptr;
    std::array<int, kWheels> skidTrails{-1, -1};  // pool index per wheel, -1 when empty
    std::vector<platform::GameObject*> skidSmokeObjects;
    std::vector<platform::ParticleSystem*> skidSmoke;  // one per wheel, may be empty
    float soundTimer = 0;
    float skidMarkTimer = 0;

    std::vector<platform::GameObject*> pool_;
    std::vector<TrailState> poolState_;
    std::vector<float> releaseAt_;  // game time at which a lying trail goes back to the pool
};

}  // namespace Tollan
