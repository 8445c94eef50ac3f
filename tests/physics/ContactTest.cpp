/*
 * Checks which collision and trigger callbacks the physics steps deliver, in what order and with
 * what contact data, and what happens when a handler removes objects during delivery. Each test
 * sets up bodies and zones without gravity, attaches recorders, steps the world and reads back
 * what was gathered. The recorders of a test share one journal, so the order of events across
 * objects can be compared; collisions and exit counts stay with each recorder. A trigger-enter
 * hook lets a test change the scene while events are still pending.
 */
#include "PhysicsFixture.h"

#include <functional>
#include <string>

#include "platform/physics/Collision.h"
#include "platform/scene/Behaviour.h"

namespace physics_test {
namespace {

// Writes every callback it receives into a shared journal.
class Recorder : public Behaviour {
public:
    // Not owned. While it is null nothing is written, but enters and exits are still collected.
    std::vector<std::string>* journal = nullptr;
    // Copies, because the tests read them after the callback has returned.
    std::vector<Collision> enters;
    int exits = 0;
    std::function<void(Collider&)> onTriggerEnter;

    void OnCollisionEnter(const Collision& c) override {
        enters.push_back(c);
        Note("enter", *c.collider);
    }
    void OnCollisionExit(const Collision& c) override {
        ++exits;
        Note("exit", *c.collider);
    }
    void OnTriggerEnter(Collider& other) override {
        // Written before the hook runs: the hook may destroy the other object, whose name is
        // needed here.
        Note("trigger-enter", other);
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerExit(Collider& other) override { Note("trigger-exit", other); }

private:
    // The receiver comes first, then the event, then the other object: "Zone trigger-enter Box".
    void Note(const char* what, Collider& other) {
        if (journal) journal->push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
    }
};

class ContactTest : public PhysicsFixture {
protected:
    // Without gravity a body keeps the velocity a test gives it until something touches it.
    ContactTest() { world.setGravity({0, 0, 0}); }

    Recorder& Record(GameObject& go) {
        Recorder& r = go.AddComponent<Recorder>();
        r.journal = &journal;
        return r;
    }

    std::vector<std::string> journal;
};

TEST_F(ContactTest, HeadOnStopReportsPointAndImpulseOfMassTimesVelocityChange) {
    GameObject& wall = Object("Wall", {5, 0, 0});
    wall.AddComponent<BoxCollider>().size = {1, 4, 4};
    Rigidbody& box = Box("Box", {0, 0, 0}, {1, 1, 1}, 4.0f);
    box.setVelocity({6, 0, 0});
    Recorder& rec = Record(box.gameObject());
    Recorder& wallRec = Record(wall);

    Vector3 before = box.velocity();
    // Stops right after the step that reports the hit, so before holds the velocity going into
    // that step. The limit of 100 ends the loop if no hit comes, and the assertion below then
    // fails.
    for (int i = 0; i < 100 && rec.enters.empty(); ++i) {
        before = box.velocity();
        Steps(1);
    }
    ASSERT_EQ(rec.enters.size(), 1u);
    const Collision& hit = rec.enters.front();
    EXPECT_EQ(hit.collider, wall.GetComponent<BoxCollider>());
    EXPECT_EQ(hit.thisRigidbody, &box);
    // The wall has a collider but no Rigidbody.
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_GT(hit.contactCount, 0);
    for (int i = 0; i < hit.contactCount; ++i) {
        // The wall's near face: its centre at 5 less half its thickness of 1.
        EXPECT_NEAR(hit.GetContact(i).point.x, 4.5f, 0.15f);
        EXPECT_NEAR(hit.GetContact(i).normal.x, -1.0f, 1e-3f);  // pushes the box back
    }
    const Vector3 change = box.velocity() - before;
    EXPECT_NEAR(box.velocity().x, 0.0f, 0.1f);
    // The change is about 0 - 6 = -6, so the impulse is about 4 * -6 = -24. The tolerance of 3
    // percent needs the absolute value, since a negative one could never be met.
    EXPECT_NEAR(hit.impulse.x, 4.0f * change.x, 0.03f * 4.0f * std::fabs(change.x));
    EXPECT_NEAR(hit.impulse.magnitude(), 4.0f * 6.0f, 0.05f * 24.0f);
    // The static side hears it too, with the impulse and normal turned round.
    ASSERT_EQ(wallRec.enters.size(), 1u);
    EXPECT_NEAR(wallRec.enters.front().impulse.x, -hit.impulse.x, 1e-4f);
    EXPECT_NEAR(wallRec.enters.front().GetContact(0).normal.x, 1.0f, 1e-3f);
    EXPECT_EQ(wallRec.enters.front().rigidbody, &box);
}

TEST_F(ContactTest, CollisionExitFollowsWhenTheyPartAndEnterIsNotRepeated) {
    GameObject& wall = Object("Wall", {3, 0, 0});
    auto& surface = wall.AddComponent<BoxCollider>();
    surface.size = {1, 4, 4};
    surface.material.bounciness = 1.0f;
    Rigidbody& box = Box("Box", {0, 0, 0});
    box.GetComponent<BoxCollider>()->material.bounciness = 1.0f;
    box.setVelocity({5, 0, 0});
    Recorder& rec = Record(box.gameObject());
    Steps(60);
    // It set out at +5, so this asks for a reversal that keeps more than 60 percent of the speed.
    EXPECT_LT(box.velocity().x, -3.0f);  // bounced back
    EXPECT_EQ(rec.enters.size(), 1u);
    EXPECT_EQ(rec.exits, 1);
}

TEST_F(ContactTest, TriggerEnterAndExitComeInPairsAndTriggersPushNothing) {
    GameObject& zone = Object("Zone", {5, 0, 0});
    auto& trigger = zone.AddComponent<BoxCollider>();
    trigger.size = {2, 2, 2};
    trigger.isTrigger = true;
    Record(zone);
    Rigidbody& box = Box("Box", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    box.setVelocity({5, 0, 0});
    Record(box.gameObject());
    Steps(100);
    // The speed it started with, after passing right through the zone.
    EXPECT_NEAR(box.velocity().x, 5.0f, 1e-4f);
    // The zone's collider was activated first, so it hears first.
    const std::vector<std::string> expected = {"Zone trigger-enter Box", "Box trigger-enter Zone",
                                               "Zone trigger-exit Box", "Box trigger-exit Zone"};
    EXPECT_EQ(journal, expected);
}

TEST_F(ContactTest, ATriggerOnAMovingBodyTravelsWithIt) {
    Object("Post", {4, 0, 1.5f}).AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    Rigidbody& cart = Box("Cart", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    cart.setVelocity({0, 0, 0});
    GameObject& sensor = Object("Sensor", {}, &cart.transform());
    sensor.transform().setLocalPosition({0, 2, 0});
    auto& zone = sensor.AddComponent<SphereCollider>();
    // The centre rides 2 above the cart. At the height of the post's top, 0.25, the sphere reaches
    // sqrt(2.5² - 1.75²) = 1.79 sideways, enough for the post's near edge 1.25 to the side. They
    // first touch when the cart is at about x = 2.48, so the five steps at rest must record
    // nothing.
    zone.radius = 2.5f;
    zone.isTrigger = true;
    Record(sensor);
    Steps(5);
    EXPECT_TRUE(journal.empty());
    cart.setVelocity({2, 0, 0});  // passes beside the post; only the sensor reaches it
    Steps(100);
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "Sensor trigger-enter Post");
    EXPECT_NEAR(cart.velocity().x, 2.0f, 1e-3f);
    // The sensor has no body of its own; its collider belongs to the one on its parent.
    EXPECT_EQ(zone.attachedRigidbody(), &cart);
}

TEST_F(ContactTest, CallbacksComeInTheOrderTheCollidersWereFirstActivated) {
    // Two boxes fall into two zones in the same step; the journal must not depend on memory layout.
    for (int round = 0; round < 2; ++round) {
        journal.clear();
        for (const char* name : {"ZoneA", "ZoneB"}) {
            // name[4] is the letter after "Zone", which puts A on the left and B on the right.
            GameObject& z = Object(name, {name[4] == 'A' ? -3.0f : 3.0f, 0, 0});
            auto& t = z.AddComponent<BoxCollider>();
            t.isTrigger = true;
            Record(z);
        }
        // Created B first, the reverse of the zones, so the expected A before B can only come from
        // the order of the zones.
        for (float x : {3.0f, -3.0f}) {
            Rigidbody& b = Box(x > 0 ? "BoxB" : "BoxA", {x, 2, 0}, {0.5f, 0.5f, 0.5f});
            b.setVelocity({0, -10, 0});
        }
        Steps(10);
        const std::vector<std::string> expected = {"ZoneA trigger-enter BoxA", "ZoneB trigger-enter BoxB"};
        EXPECT_EQ(journal, expected);
        std::vector<GameObject*> all;
        // The pointers are gathered first because destroying an object may change the list being
        // walked. The next round then builds the same scene anew.
        for (const auto& o : scene().objects()) all.push_back(o.get());
        for (GameObject* o : all) scene().Destroy(*o);
    }
}

TEST_F(ContactTest, DeactivatingOrDestroyingInsideACallbackIsSafe) {
    GameObject& zone = Object("Zone", {0, 0, 0});
    auto& trigger = zone.AddComponent<BoxCollider>();
    trigger.size = {4, 4, 4};
    trigger.isTrigger = true;
    Recorder& rec = Record(zone);
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 4; ++i) {
        // All four start at the same x with the same speed, 1 apart in height, so they reach the
        // zone in the same step and their events are pending together.
        Rigidbody& b = Box(("Box" + std::to_string(i)).c_str(), {-3.0f, float(i) - 1.5f, 0}, {0.4f, 0.4f, 0.4f});
        b.setVelocity({10, 0, 0});
        boxes.push_back(&b.gameObject());
    }
    int calls = 0;
    rec.onTriggerEnter = [&](Collider& other) {
        ++calls;
        // The first one in deactivates the zone's next visitor and destroys itself.
        if (calls == 1) {
            boxes[1]->SetActive(false);
            scene().Destroy(other.gameObject());
        }
    };
    Steps(30);
    EXPECT_EQ(calls, 3);  // box 1 was switched off before its turn
    EXPECT_FALSE(boxes[1]->activeSelf());
    // Box 0 is destroyed and box 1 is on again, so boxes 1, 2 and 3 make up the three bodies
    // counted below.
    boxes[1]->SetActive(true);
    Steps(5);
    EXPECT_EQ(world.bodyCount(), 3);
}

TEST_F(ContactTest, DestroyingAtOnceInsideACallbackOfAStepRunOutsideAFrameIsSafe) {
    // Outside a frame a destroyed object goes at once, while the step still has events to deliver.
    GameObject& zone = Object("Zone", {0, 0, 0});
    auto& trigger = zone.AddComponent<BoxCollider>();
    trigger.size = {4, 4, 4};
    trigger.isTrigger = true;
    Recorder& rec = Record(zone);
    // At x = -1, 0 and 1 they already stand inside the zone, which spans -2 to 2, so the first
    // step has an enter event for each.
    for (int i = 0; i < 3; ++i) Box(("Box" + std::to_string(i)).c_str(), {float(i) - 1.0f, 0, 0}, {0.4f, 0.4f, 0.4f});
    int calls = 0;
    rec.onTriggerEnter = [&](Collider& other) {
        ++calls;
        for (const char* name : {"Box0", "Box1", "Box2"})
            if (GameObject* go = scene().Find(name); go && go != &other.gameObject()) scene().Destroy(*go);
    };
    world.Step(kStep);
    EXPECT_EQ(calls, 1);
    // Another step has to run with the destroyed bodies gone.
    world.Step(kStep);
    EXPECT_EQ(world.bodyCount(), 1);
}

}  // namespace
}  // namespace physics_test
