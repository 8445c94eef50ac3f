// The inspector's model without a window: reflected fields as rows, edits through the scene-file reader.

#include "platform/devtools/ComponentFields.h"

#include <gtest/gtest.h>

#include "platform/devtools/ValueText.h"
#include "platform/scene/Scene.h"
#include "tests/data/DataTestTypes.h"

using namespace platform;
using datatest::Rig;

namespace {

// Holds one object "Bike" with a Rig and an inspector already pointed at it. The tests change the
// Rig directly or through the inspector and compare the two sides.
class ComponentFieldsTest : public ::testing::Test {
protected:
    void SetUp() override {
        datatest::RegisterTypes();
        object_ = &scene_.CreateGameObject("Bike");
        rig_ = &object_->AddComponent<Rig>();
        // Has to come before Inspect, which makes rows for the elements it finds: wheels[0] and
        // wheels[1] exist, wheels[2] does not.
        rig_->wheels.resize(2);
        inspector_.Inspect(rig_);
    }
    // Finds a row by its full path. A miss fails the test but falls back to row 0 so that the test
    // can go on, which needs at least one row. The reference points into the inspector's own rows,
    // so copy the row if it must outlast a Refresh.
    const FieldRow& Row(std::string_view path) {
        const int i = inspector_.Find(path);
        EXPECT_GE(i, 0) << path;
        return inspector_.rows()[std::size_t(i < 0 ? 0 : i)];
    }

    Scene scene_;
    GameObject* object_ = nullptr;
    Rig* rig_ = nullptr;
    ComponentFields inspector_;
};

TEST_F(ComponentFieldsTest, EveryFieldRecordPartAndElementIsARowThatKnowsWhetherItEdits) {
    struct Case {
        const char* path;
        const char* label;
        int depth;
        bool header;
        bool editable;
        int columns;
    };
    // Depth counts the levels above a row: wheels is 0, [1] is 1 and radius is 2. Columns counts
    // the numbers a row can give, so a header or a text has 0. The two do not decide whether a row
    // edits: label has no columns and edits, velocity has three and does not.
    const Case cases[] = {
        {"Test.Rig.tuning", "tuning", 0, true, false, 0},
        {"Test.Rig.tuning.maxSpeed", "maxSpeed", 1, false, true, 1},
        {"Test.Rig.tuning.drive", "drive", 1, false, true, 1},
        {"Test.Rig.tuning.offset", "offset", 1, false, true, 3},
        {"Test.Rig.tuning.tint", "tint", 1, false, true, 4},
        {"Test.Rig.tuning.grip", "grip", 1, false, false, 0},  // a curve: shown only
        {"Test.Rig.tuning.gearSpeeds", "gearSpeeds", 1, true, false, 0},
        {"Test.Rig.tuning.gearSpeeds[2]", "[2]", 2, false, true, 1},
        {"Test.Rig.tuning.limits.gears", "gears", 2, false, true, 1},
        {"Test.Rig.wheels[1].radius", "radius", 2, false, true, 1},
        {"Test.Rig.wheels[1].pivot", "pivot", 2, false, false, 0},  // a reference: shown only
        {"Test.Rig.tilt", "tilt", 0, false, true, 4},
        {"Test.Rig.label", "label", 0, false, true, 0},
        {"Test.Rig.onStart", "onStart", 0, false, false, 0},
        {"Test.Rig.currentGear", "currentGear", 0, false, true, 1},  // run-time state edits too
        {"Test.Rig.velocity", "velocity", 0, false, false, 3},       // a getter: read-only
        {"Test.Rig.speeds[1]", "[1]", 1, false, false, 1},
    };
    for (const Case& c : cases) {
        const FieldRow& row = Row(c.path);
        EXPECT_EQ(row.label, c.label) << c.path;
        EXPECT_EQ(row.depth, c.depth) << c.path;
        EXPECT_EQ(row.header, c.header) << c.path;
        EXPECT_EQ(ComponentFields::Editable(row), c.editable) << c.path;
        EXPECT_EQ(row.columns(), c.columns) << c.path;
    }
    // Declaration order, parts right after their record.
    EXPECT_EQ(inspector_.Find("Test.Rig.tuning") + 1, inspector_.Find("Test.Rig.tuning.maxSpeed"));
    EXPECT_EQ(inspector_.Find("Test.Rig.wheels[2].radius"), -1);
    EXPECT_FALSE(inspector_.truncated());
}

TEST_F(ComponentFieldsTest, EditsReachTheComponentThroughTheFileReader) {
    struct Case {
        const char* path;
        std::string text;
    };
    // tilt shows four columns but is set here from three Euler angles in degrees.
    const float euler[3] = {0.0f, 90.0f, 0.0f};
    const float offset[3] = {1.0f, 2.5f, -3.0f};
    // Values travel as the text a scene file would hold, and ValueText builds that text, including
    // quotes and escapes. The label with quotes inside checks that escaping survives the way back.
    const Case cases[] = {
        {"Test.Rig.tuning.maxSpeed", ValueText::Float(42.5f)},
        {"Test.Rig.tuning.abs", ValueText::Bool(false)},
        {"Test.Rig.tuning.drive", ValueText::String("Both")},
        {"Test.Rig.tuning.offset", ValueText::Floats(offset, 3)},
        {"Test.Rig.tuning.tint", ValueText::Color(Color32{1, 2, 3, 4})},
        {"Test.Rig.tuning.ground", ValueText::Integer(5)},
        {"Test.Rig.tuning.gearSpeeds[1]", ValueText::Float(0.1f)},
        {"Test.Rig.wheels[1].label", ValueText::String("rear \"R\"")},
        {"Test.Rig.tilt", ValueText::Floats(euler, 3)},
        {"Test.Rig.mass", ValueText::Double(0.1)},
        {"Test.Rig.currentGear", ValueText::Integer(3)},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_TRUE(inspector_.Set(Row(c.path), c.text, error)) << c.path << ": " << error;
    }
    EXPECT_EQ(rig_->tuning.maxSpeed, 42.5f);
    EXPECT_FALSE(rig_->tuning.abs);
    EXPECT_EQ(rig_->tuning.drive, datatest::Drive::Both);
    EXPECT_EQ(rig_->tuning.offset, Vector3(1.0f, 2.5f, -3.0f));
    EXPECT_EQ(rig_->tuning.tint, (Color32{1, 2, 3, 4}));
    // Here the mask is set as a plain number: 5 is bits 0 and 2.
    EXPECT_EQ(rig_->tuning.ground.value, 5u);
    EXPECT_EQ(rig_->tuning.gearSpeeds[1], 0.1f) << "a float's text reads back to the same float";
    EXPECT_EQ(rig_->wheels[1].label, "rear \"R\"");
    // Compared with a tolerance because the angle passes through a rotation and back, unlike the
    // exact comparisons around it.
    EXPECT_NEAR(rig_->tilt.eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(rig_->mass, 0.1);
    EXPECT_EQ(rig_->currentGear, 3);
    // Read writes one double per column, so the buffer must be at least as long as the row's
    // columns. offset fills three of the four, and index 1 is its y.
    double read[4];
    ASSERT_TRUE(inspector_.Read(Row("Test.Rig.tuning.offset"), read));
    EXPECT_EQ(read[1], 2.5);
}

TEST_F(ComponentFieldsTest, ABadEditChangesNothingAndSaysWhy) {
    struct Case {
        const char* path;
        std::string text;
    };
    // Each text fails for its own reason: not a number, too large for a float (whose limit is
    // about 3.4e38), an unknown enum name, a byte above 255, a getter without a setter, and a
    // reference. In the colour the bad part comes third, so a reader that stored parts as it went
    // would already have changed the first two.
    const Case cases[] = {
        {"Test.Rig.tuning.maxSpeed", ValueText::Float(std::numeric_limits<float>::quiet_NaN())},
        {"Test.Rig.tuning.maxSpeed", ValueText::Double(1e300)},  // beyond a float
        {"Test.Rig.tuning.drive", ValueText::String("Sideways")},
        {"Test.Rig.tuning.tint", "[1, 2, 300, 4]"},
        {"Test.Rig.velocity", "[0, 0, 0]"},  // a getter
        {"Test.Rig.rider", ValueText::String("#Bike")},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(inspector_.Set(Row(c.path), c.text, error)) << c.path << " = " << c.text;
        EXPECT_FALSE(error.empty()) << c.path;
    }
    // These are Rig's defaults, so no refused edit has left a trace.
    EXPECT_EQ(rig_->tuning.maxSpeed, 60.0f);
    EXPECT_EQ(rig_->tuning.drive, datatest::Drive::Rear);
    EXPECT_EQ(rig_->tuning.tint, (Color32{255, 0, 0, 255})) << "no byte of a refused colour lands";
}

TEST_F(ComponentFieldsTest, RowsFollowArraysThatChangeLengthAndStopWithTheComponent) {
    // Refresh returns whether the rows changed. Nothing has happened since Inspect, so it reports
    // false, and true once a wheel is added.
    EXPECT_FALSE(inspector_.Refresh());
    rig_->wheels.resize(3);
    EXPECT_TRUE(inspector_.Refresh());
    EXPECT_GE(inspector_.Find("Test.Rig.wheels[2].radius"), 0);
    rig_->wheels.clear();
    inspector_.Refresh();
    EXPECT_EQ(inspector_.Find("Test.Rig.wheels[0].radius"), -1);

    // A long array shows its first elements only.
    rig_->tuning.gearSpeeds.assign(1000, 1.0f);
    // Only the first 64 of the 1000 elements get rows, so [63] is the last one found, and
    // truncated() tells that some were left out.
    inspector_.Refresh();
    EXPECT_TRUE(inspector_.truncated());
    EXPECT_GE(inspector_.Find("Test.Rig.tuning.gearSpeeds[63]"), 0);
    EXPECT_EQ(inspector_.Find("Test.Rig.tuning.gearSpeeds[64]"), -1);

    // Copied rather than held by reference, because the rows are rebuilt below. The copy is then
    // used after its component has gone, and both Read and Set must refuse it.
    const FieldRow row = Row("Test.Rig.tuning.maxSpeed");
    scene_.Destroy(*object_);
    scene_.FlushDestroyed();
    EXPECT_EQ(inspector_.target(), nullptr);
    // One double is enough: maxSpeed has a single column.
    double value = 0;
    EXPECT_FALSE(inspector_.Read(row, &value));
    std::string error;
    EXPECT_FALSE(inspector_.Set(row, "1", error));
    EXPECT_EQ(error, "the component is gone");
    inspector_.Refresh();
    EXPECT_TRUE(inspector_.rows().empty());
}

TEST_F(ComponentFieldsTest, TheTransformAndUnreflectedComponentsShowWhatTheyHave) {
    inspector_.Inspect(&object_->transform());
    const int position = inspector_.Find("Transform.position");
    ASSERT_GE(position, 0);
    // The position is listed but cannot be edited from here.
    EXPECT_FALSE(ComponentFields::Editable(inspector_.rows()[std::size_t(position)]));

    // This type describes no fields and is not registered. The inspector then has no rows, the
    // same as for a null target.
    struct Unreflected final : Component {};
    inspector_.Inspect(&object_->AddComponent<Unreflected>());
    EXPECT_TRUE(inspector_.rows().empty());
    inspector_.Inspect(nullptr);
    EXPECT_TRUE(inspector_.rows().empty());
}

}  // namespace
