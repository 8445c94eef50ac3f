// The menu's carousel: what it shows, how it steps, what it stores, and the menu's own scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/CharacterSelectionManager.h"
#include "platform/core/Time.h"
#include "platform/scene/FunctionTemplate.h"
#include "platform/scene/GameObject.h"
#include "tests/core/CoreExpect.h"
#include "tests/game/flow/FlowScenario.h"

namespace {

using namespace platform;
using pelmora_test::VectorNear;

// Builds the selection menu in a bare scene and checks it from outside, through its index, its
// model, the objects alive in the scene, the log and the stored setting. Menu() makes the
// templates, sets up the component and runs one frame, so a test gets a menu that has already
// started. After a step a test runs Frame() before it asks Shown(), because the old model has to
// be gone by then. The menu keeps plain pointers into templates, so a test that builds several
// menus replaces the scene first and clears the templates second.
class CharacterSelectionTest : public FlowScenario {
protected:
    // Three display models named Model0..Model2 on a spot turned away from the world's axes.
    CharacterSelectionManager& Menu(std::size_t models = 3) {
        // Each lambda copies i, so a template keeps its own number after the loop, and it reaches
        // built through this, so every model made is counted.
        for (std::size_t i = 0; i < models; ++i)
            templates.push_back(std::make_unique<FunctionTemplate>(
                "Model" + std::to_string(i), [this, i](Scene& s, Transform* parent) -> GameObject& {
                    ++built;
                    return s.CreateGameObject("Model" + std::to_string(i), parent);
                }));
        GameObject& spot = engine.scene().CreateGameObject("Spot");
        spot.transform().SetPositionAndRotation({1.0f, 0.5f, 2.0f}, Quaternion::Euler(0.0f, 35.0f, 0.0f));
        auto& menu = engine.scene().CreateGameObject("Menu").AddComponent<CharacterSelectionManager>();
        // The pointers stay good while templates grows, since the vector moves only the
        // unique_ptrs and not the templates they own.
        for (const auto& t : templates) menu.characters.push_back(t.get());
        menu.characterDisplayPosition = &spot.transform();
        // The list and the spot are set after AddComponent, so the menu can act on them only from
        // this frame on.
        Frame();
        return menu;
    }
    // The names of the models alive after the frame's destructions.
    std::vector<std::string> Shown() {
        std::vector<std::string> names;
        // The prefix test leaves out Spot and Menu, and isDestroyed leaves out a model that is
        // marked for destruction but still listed.
        for (const auto& o : engine.scene().objects())
            if (o->name().rfind("Model", 0) == 0 && !o->isDestroyed()) names.push_back(o->name());
        return names;
    }
    // -99 means no stored value; it differs from each index the tests store, -1 included.
    static int Stored() { return PersistentSettings::Instance().GetInt("SelectedCharacter", -99); }

    std::vector<std::unique_ptr<FunctionTemplate>> templates;
    int built = 0;
};

TEST_F(CharacterSelectionTest, TheMenuStartsOnTheStoredModelStandingOnTheSpotFacingTheWorld) {
    struct Row {
        int stored;  // -2: nothing stored
        int shown;
        int errors;
    };
    // The row with nothing stored has to come first, because no row removes the key again. With
    // three models the last index is 2, so 3 and -1 both fall back to 0 with one error.
    for (const Row& r : {Row{-2, 0, 0}, Row{2, 2, 0}, Row{3, 0, 1}, Row{-1, 0, 1}}) {
        SCOPED_TRACE(r.stored);
        Log::ClearCaptured();
        engine.SetScene(std::make_unique<Scene>(&engine));
        // Without this the third row's menu would hold nine models, and the stored 3 would be in
        // range.
        templates.clear();
        if (r.stored != -2) Store(r.stored);
        CharacterSelectionManager& menu = Menu();
        EXPECT_EQ(menu.shownIndex(), r.shown);
        EXPECT_EQ(Shown(), std::vector<std::string>{"Model" + std::to_string(r.shown)});
        EXPECT_EQ(Count("Selected character index is out of range. Defaulting to index 0.", LogLevel::Error), r.errors);
        GameObject& model = *menu.shownModel();
        EXPECT_EQ(model.transform().parent(), menu.characterDisplayPosition);
        EXPECT_TRUE(VectorNear(model.transform().position(), {1.0f, 0.5f, 2.0f}));
        // The model is a child of a spot turned by 35 degrees, so it faces the world's forward
        // only if its world rotation is set, not its local one.
        EXPECT_TRUE(VectorNear(model.transform().forward(), Vector3::forward(), 1e-5f)) << "not the spot's turn";
    }
}

TEST_F(CharacterSelectionTest, NextAndPreviousWrapBothWaysAndShowOneFreshModelEachStep) {
    CharacterSelectionManager& menu = Menu();
    struct Step {
        bool next;
        int shown;
    };
    // From model 0: back to 2, forward over the end to 0 and on.
    const Step steps[] = {{false, 2}, {false, 1}, {true, 2}, {true, 0}, {true, 1}};
    for (const Step& s : steps) {
        const int before = built;
        s.next ? menu.NextCharacter() : menu.PreviousCharacter();
        Frame();
        EXPECT_EQ(menu.shownIndex(), s.shown);
        EXPECT_EQ(built, before + 1);
        EXPECT_EQ(Shown(), std::vector<std::string>{"Model" + std::to_string(s.shown)});
    }
    EXPECT_EQ(Stored(), -99) << "browsing stores nothing";
}

TEST_F(CharacterSelectionTest, WithOneModelEveryStepMakesItAnew) {
    CharacterSelectionManager& menu = Menu(1);
    for (int i = 0; i < 2; ++i) {
        const int before = built;
        i == 0 ? menu.NextCharacter() : menu.PreviousCharacter();
        Frame();
        EXPECT_EQ(menu.shownIndex(), 0);
        // Index and name stay the same with a single model, so only the build count tells a new
        // model from a kept one.
        EXPECT_EQ(built, before + 1);
        EXPECT_EQ(Shown().size(), 1u);
    }
}

TEST_F(CharacterSelectionTest, ConfirmingStoresTheChoiceForTheNextRunOfTheGame) {
    CharacterSelectionManager& menu = Menu();
    menu.NextCharacter();
    menu.SelectCharacter();
    menu.SelectCharacter();
    EXPECT_EQ(Count("Character 1 selected!", LogLevel::Info), 2);
    PersistentSettings::Configure(settingsDir.path());  // as a new run reads it
    EXPECT_EQ(Stored(), 1);
}

TEST_F(CharacterSelectionTest, AChoiceThatCannotBeStoredSaysSoInsteadOfClaimingIt) {
    TempDir other;
    {
        // A plain file stands where the settings path needs a folder, so nothing can be created
        // below it and storing has to fail.
        std::FILE* f = std::fopen((other.path() / "file").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    PersistentSettings::Configure(other.path() / "file" / "settings");
    CharacterSelectionManager& menu = Menu();
    menu.SelectCharacter();
    EXPECT_EQ(Count("Character 0 selected!"), 0);
    EXPECT_EQ(Count("Character 0 could not be stored.", LogLevel::Error), 1);
}

TEST_F(CharacterSelectionTest, AnEmptyCarouselShowsNothingAndStaysAtZero) {
    CharacterSelectionManager& menu = Menu(0);
    menu.NextCharacter();
    menu.PreviousCharacter();
    Frame();
    EXPECT_EQ(menu.shownIndex(), 0);
    EXPECT_EQ(menu.shownModel(), nullptr);
    EXPECT_EQ(Count("", LogLevel::Error), 0);
}

TEST_F(CharacterSelectionTest, TheTimeScaleGuardResetsOnlyAStoppedClock) {
    for (const float scale : {0.5f, 0.0f}) {
        SCOPED_TRACE(scale);
        Log::ClearCaptured();
        engine.SetScene(std::make_unique<Scene>(&engine));
        templates.clear();
        Time::setTimeScale(scale);
        Menu();
        EXPECT_FLOAT_EQ(Time::timeScale(), scale == 0.0f ? 1.0f : scale);
        EXPECT_EQ(Count("Time.timeScale is 0. Resetting to 1.", LogLevel::Warning), scale == 0.0f ? 1 : 0);
    }
    // The scale is static and outlives the test. EXPECT does not end a test, so this line also
    // restores the clock after a failed check.
    Time::setTimeScale(1.0f);
}

}  // namespace
