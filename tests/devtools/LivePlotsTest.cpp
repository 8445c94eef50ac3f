// The live plots' model without a window: rings of samples and channels that follow a component.

#include "platform/devtools/LivePlots.h"

#include <gtest/gtest.h>

#include "platform/scene/Scene.h"
#include "tests/data/DataTestTypes.h"

using namespace platform;
using datatest::Rig;

namespace {

// Turns text into a FieldPath for the calls below. A text that does not parse fails the test here,
// with the parser's message.
FieldPath Path(std::string_view text) {
    FieldPath path;
    std::string error;
    EXPECT_TRUE(FieldPath::Parse(text, path, error)) << error;
    return path;
}

TEST(SampleRingTest, AFullRingDropsItsOldestSamples) {
    SampleRing ring(4, 2);
    // Six samples go into a ring of four, so samples 0 and 1 are lost. Index 0 is then sample 2 at
    // time 1.0, and index 3 is sample 5 at time 2.5.
    for (int i = 0; i < 6; ++i) {
        const double v[2] = {double(i), -double(i)};
        ring.Push(0.5 * i, v);
    }
    ASSERT_EQ(ring.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(ring.time(i), 0.5 * double(i + 2));
        EXPECT_EQ(ring.value(i, 0), double(i + 2));
        EXPECT_EQ(ring.value(i, 1), -double(i + 2));
    }
    // The times held are 1.0, 1.5, 2.0 and 2.5. An exact hit such as 1.5 counts as found, 1.6
    // moves on to 2.0, and a time past the end gives size(), which is not a valid index.
    EXPECT_EQ(ring.FirstAtOrAfter(-1.0), 0u);
    EXPECT_EQ(ring.FirstAtOrAfter(1.5), 1u);
    EXPECT_EQ(ring.FirstAtOrAfter(1.6), 2u);
    EXPECT_EQ(ring.FirstAtOrAfter(9.0), 4u);

    // A clock that starts again starts the ring again.
    const double v[2] = {7, 7};
    // Time 0.0 lies before the newest sample at 2.5. Keeping both would break the rising order of
    // times that FirstAtOrAfter answers by, so the old samples go.
    ring.Push(0.0, v);
    EXPECT_EQ(ring.size(), 1u);
    EXPECT_EQ(ring.value(0, 0), 7.0);
}

TEST(SampleRingTest, SizesOutsideTheLimitsAreBroughtInside) {
    // Arguments are capacity, then columns. Zero is raised to 1 for both, and 9 columns are cut
    // down to the maximum.
    const SampleRing none(0, 0), many(3, 9);
    EXPECT_EQ(none.capacity(), 1u);
    EXPECT_EQ(none.columns(), 1);
    EXPECT_EQ(many.columns(), SampleRing::kMaxColumns);
}

class LivePlotsTest : public ::testing::Test {
protected:
    void SetUp() override {
        datatest::RegisterTypes();
        rig_ = &scene_.CreateGameObject("Bike").AddComponent<Rig>();
    }
    Scene scene_;
    Rig* rig_ = nullptr;
    // Declared after scene_, so it is destroyed first, while the component its channels follow
    // still exists.
    LivePlots plots_;
};

TEST_F(LivePlotsTest, AChannelSamplesItsValueEveryFrame) {
    std::string error;
    ASSERT_TRUE(plots_.Add(*rig_, Path("Test.Rig.velocity"), error)) << error;
    ASSERT_TRUE(plots_.Add(*rig_, Path("Test.Rig.tuning.maxSpeed"), error)) << error;
    for (int frame = 0; frame < 3; ++frame) {
        // maxSpeed is 0, 10 and 20 over the three frames, at times 0.0, 0.02 and 0.04.
        rig_->tuning.maxSpeed = float(10 * frame);
        plots_.Sample(0.02 * frame);
    }
    const PlotChannel& velocity = *plots_.channels()[0];
    EXPECT_EQ(velocity.label(), "Bike:Test.Rig.velocity");
    EXPECT_EQ(velocity.columnNames(), (std::vector<std::string>{"Bike:Test.Rig.velocity.x", "Bike:Test.Rig.velocity.y",
                                                                "Bike:Test.Rig.velocity.z"}));
    ASSERT_EQ(velocity.samples().size(), 3u);
    // Sample 2, column 2 is the z part, which follows maxSpeed and so is 20 in the last frame.
    EXPECT_EQ(velocity.samples().value(2, 2), 20.0) << "a getter's value, read each frame";
    const SampleRing& speed = plots_.channels()[1]->samples();
    ASSERT_EQ(speed.size(), 3u);
    EXPECT_EQ(speed.value(1, 0), 10.0);
    EXPECT_DOUBLE_EQ(speed.time(2), 0.04);
}

TEST_F(LivePlotsTest, OnlyNumbersOnceEachAndAtMostEightChannels) {
    std::string error;
    EXPECT_FALSE(plots_.Add(*rig_, Path("Test.Rig.label"), error));
    EXPECT_EQ(error, "Test.Rig.label is not a number");
    EXPECT_FALSE(plots_.Add(*rig_, Path("Test.Rig.tuning"), error));
    ASSERT_TRUE(plots_.Add(*rig_, Path("Test.Rig.mass"), error));
    EXPECT_FALSE(plots_.Add(*rig_, Path("Test.Rig.mass"), error));
    EXPECT_EQ(error, "Test.Rig.mass is plotted already");
    // Lengthens the array so that the indexes 0 to 5 used below all exist.
    for (int i = 0; i < 3; ++i) rig_->tuning.gearSpeeds.push_back(1.0f);
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(plots_.Add(*rig_, Path("Test.Rig.tuning.gearSpeeds[" + std::to_string(i) + "]"), error));
    // The eighth channel: mass, six gear speeds and this one. The next Add is refused for the
    // count alone, since the same path is accepted once a place is free.
    ASSERT_TRUE(plots_.Add(*rig_, Path("Test.Rig.currentGear"), error));
    EXPECT_FALSE(plots_.Add(*rig_, Path("Test.Rig.tuning.maxSpeed"), error));
    EXPECT_EQ(error, "at most 8 values are plotted at once");
    // Channels keep the order in which they were added, so index 0 is mass.
    plots_.Remove(0);
    EXPECT_FALSE(plots_.Has(*rig_, Path("Test.Rig.mass")));
    EXPECT_TRUE(plots_.Add(*rig_, Path("Test.Rig.tuning.maxSpeed"), error));
    plots_.Remove(99);  // out of range: nothing
    EXPECT_EQ(plots_.channels().size(), 8u);
}

TEST_F(LivePlotsTest, AChannelKeepsItsSamplesWhenItsComponentGoesAndFindsItInTheNextScene) {
    std::string error;
    ASSERT_TRUE(plots_.Add(*rig_, Path("Test.Rig.tuning.maxSpeed"), error));
    plots_.Sample(0.0);
    scene_.Destroy(rig_->gameObject());
    scene_.FlushDestroyed();
    // Without a component there is nothing to read, so no sample is added and the count stays at 1
    // instead of gaining a made-up value.
    plots_.Sample(0.02);
    const PlotChannel& channel = *plots_.channels()[0];
    EXPECT_EQ(channel.target(), nullptr);
    EXPECT_EQ(channel.samples().size(), 1u);

    // Holds two near misses: "Other" has a Rig but the wrong name, and on "Bike" a component of
    // another type comes before the Rig. Rebind has to match both the object and the type.
    Scene next;
    next.CreateGameObject("Other").AddComponent<Rig>();
    GameObject& bike = next.CreateGameObject("Bike");
    bike.AddComponent<datatest::Lamp>();
    Rig& again = bike.AddComponent<Rig>();
    again.tuning.maxSpeed = 5.0f;
    plots_.Rebind(next);
    // channel was taken before Rebind and is still good, so the channel is pointed at the new
    // component rather than replaced.
    EXPECT_EQ(channel.target(), &again);
    plots_.Sample(0.04);
    // The new sample joins the one from the first scene, and the history runs on across the
    // change.
    ASSERT_EQ(channel.samples().size(), 2u);
    EXPECT_EQ(channel.samples().value(1, 0), 5.0);
}

TEST_F(LivePlotsTest, TheWindowStaysWithinItsLimits) {
    plots_.setWindow(0.0f);
    EXPECT_EQ(plots_.window(), LivePlots::kMinWindow);
    plots_.setWindow(1e9f);
    EXPECT_EQ(plots_.window(), LivePlots::kMaxWindow);
    // NaN never becomes the window: the value afterwards is still kMaxWindow, which the call
    // before had set.
    plots_.setWindow(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(plots_.window(), LivePlots::kMaxWindow);
}

}  // namespace
