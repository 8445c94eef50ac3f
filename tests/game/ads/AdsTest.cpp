// The banner and the interstitial on the desktop's house ads: every path of a load and a show.

#include <gtest/gtest.h>

#include <memory>

#include "game/ads/Banner1.h"
#include "game/ads/Inter1.h"
#include "platform/core/Log.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/services/desktop/HouseAdNetwork.h"
#include "platform/services/desktop/HouseBanner.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRect.h"
#include "tests/game/GameTypes.h"

namespace {

using namespace platform;

// The tests count these lines in the captured log. The two failure lines are only beginnings: the
// network's own error text follows the colon, so they are matched as part of a line.
constexpr const char* kLoaded = "Interstitial ad loaded successfully.";
constexpr const char* kNotReady = "Interstitial Ad is not ready yet.";
constexpr const char* kClosed = "Interstitial Ad closed.";
constexpr const char* kLoadFailed = "Interstitial ad failed to load: ";
constexpr const char* kShowFailed = "Interstitial Ad failed to show: ";

// Clicks its button in its first frame, as the pointer router does.
class ClickOnce : public Behaviour {
public:
    Button* target = nullptr;
    void Update() override {
        if (target) target->onClick.Invoke();
        // Dropped after one click, so later frames neither click again nor touch a button that
        // went with its ad.
        target = nullptr;
    }
};

// Each test gets a fresh engine, calls Build once to set up the network and the components it
// needs, then moves time on with Frames and reads the outcome from the captured log, the network's
// counters and the scene.
class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameTypes();
        // Capture starts before Build, so whatever the components log from their creation on is
        // counted. TearDown ends it even when an ASSERT has left the test early.
        Log::BeginCapture();
    }
    void TearDown() override { Log::EndCapture(); }

    // The house ads set up so, a button "YourButtonName" and the components asked for.
    void Build(HouseAdConfig config, bool banner, bool interstitial, bool withButton = true) {
        // The network gets its own copy of the config. A test that changes its config afterwards
        // must hand it over again with setConfig.
        network = &engine.AddSystem(std::make_unique<HouseAdNetwork>(std::move(config)));
        Scene& scene = engine.scene();
        if (withButton) button = &scene.CreateGameObject(Inter1::kButtonName).AddComponent<Button>();
        GameObject& ads = scene.CreateGameObject("Ads");
        if (banner) banner1 = &ads.AddComponent<Banner1>();
        if (interstitial) inter1 = &ads.AddComponent<Inter1>();
    }
    void Frames(int n) {
        // A frame is a tenth of a second, so a delay of 1.0 s takes about ten of them.
        for (int i = 0; i < n; ++i) engine.Frame(0.1f);
    }
    // Needs a Build with the button; without it the pointer is still null.
    void Click() { button->onClick.Invoke(); }
    // Null also when the ad is merely hidden, as the lookup passes over hidden objects. Whether it
    // is really gone has to be checked in the scene's object list.
    GameObject* Shown() { return engine.scene().Find("HouseAdInterstitial"); }
    // Clicks arrive inside a frame, where the closing ad's destruction waits for the frame's end.
    void Close() {
        GameObject* close = engine.scene().Find("HouseAdInterstitial/Panel/AdCloseButton");
        ASSERT_NE(close, nullptr);
        // The clicker is new for each call and gets its target before the frame runs, so its first
        // Update does the closing.
        engine.scene().CreateGameObject("Clicker").AddComponent<ClickOnce>().target = close->GetComponent<Button>();
        Frames(1);
    }
    static int Count(const char* line, LogLevel level = LogLevel::Info) { return Log::CountCaptured(line, level); }

    Engine engine;
    // Borrowed from the engine, which outlives them as a member of the same fixture. What Build
    // was not asked for stays null.
    HouseAdNetwork* network = nullptr;
    Button* button = nullptr;
    Banner1* banner1 = nullptr;
    Inter1* inter1 = nullptr;
};

// The click comes 0.1 s into a 1.0 s delay. Ten more frames make 1.1 s, enough for the load that
// was already under way, and the load count shows that the click added none.
TEST_F(AdsTest, AClickBeforeTheFirstLoadShowsNothing) {
    HouseAdConfig late;
    late.delaySeconds = 1.0f;
    Build(late, false, true);
    Frames(1);
    Click();
    EXPECT_EQ(Count(kNotReady), 1);
    EXPECT_EQ(Shown(), nullptr);
    Frames(10);
    EXPECT_EQ(Count(kLoaded), 1) << "the load arrives once its delay is over";
    EXPECT_EQ(network->interstitialLoadCount(), 1) << "a click starts no load";
}

TEST_F(AdsTest, CloseReloadsOnceAndTheShownAdStaysStoredUntilTheNextArrives) {
    HouseAdConfig config;
    Build(config, false, true);
    Frames(2);
    ASSERT_EQ(Count(kLoaded), 1);
    const InterstitialAd* first = inter1->interstitial();
    Click();
    ASSERT_NE(Shown(), nullptr) << "the full-screen ad is up";
    EXPECT_FALSE(first->CanShowAd()) << "an ad shows once";

    config.delaySeconds = 1.0f;  // the next load takes a while
    // Must come before Close: closing starts the second load, which has to meet the new delay for
    // the stale ad to be seen in between.
    network->setConfig(config);
    Close();
    EXPECT_EQ(Count(kClosed), 1);
    EXPECT_EQ(network->interstitialLoadCount(), 2) << "exactly one new load";
    EXPECT_EQ(Shown(), nullptr) << "hidden at once";
    Frames(1);
    for (const auto& object : engine.scene().objects())
        EXPECT_NE(object->name(), "HouseAdInterstitial") << "and gone after the click";
    EXPECT_EQ(inter1->interstitial(), first) << "the shown ad is still the stored one";
    Click();
    EXPECT_EQ(Count(kNotReady), 1) << "the stale ad cannot be shown again";
    EXPECT_EQ(Shown(), nullptr);

    // The close frame and the one after it used at most 0.2 s of the 1.0 s delay, so the click
    // above came too early. Eleven more frames take the total past it.
    Frames(11);
    EXPECT_EQ(Count(kLoaded), 2);
    // Only the address of the first ad is compared here; nothing reads through the pointer once
    // another ad has taken its place.
    EXPECT_NE(inter1->interstitial(), first);
    Click();
    EXPECT_NE(Shown(), nullptr);
    // Showing the second ad leaves the count at two, because a new load belongs to the close and
    // not to the show.
    EXPECT_EQ(network->interstitialLoadCount(), 2);
}

// A close from code between frames (no frame is running to hold the destruction back): the ad is
// hidden at once and freed in the next frame, never under the click that closes it.
TEST_F(AdsTest, ACloseBetweenFramesFreesTheAdInTheNextFrame) {
    Build({}, false, true);
    Frames(2);
    Click();
    GameObject* shown = Shown();
    ASSERT_NE(shown, nullptr);
    // Invoked directly and not through Close(), which would put the click inside a frame and so
    // miss the case tested here.
    shown->transform().Find("Panel/AdCloseButton")->gameObject().GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(Count(kClosed), 1);
    EXPECT_EQ(Shown(), nullptr);
    Frames(1);
    for (const auto& object : engine.scene().objects()) EXPECT_NE(object->name(), "HouseAdInterstitial");
}

TEST_F(AdsTest, AFailedShowStartsNoLoadAndLaterClicksTryTheSameAd) {
    HouseAdConfig config;
    config.failShows = true;
    Build(config, false, true);
    Frames(2);
    const InterstitialAd* ad = inter1->interstitial();
    ASSERT_NE(ad, nullptr);
    Click();
    // Gives a reload, if the failed show had started one, time to appear in the load count below.
    Frames(3);
    Click();
    EXPECT_EQ(Count(kShowFailed, LogLevel::Error), 2);
    EXPECT_EQ(Log::CountCaptured(std::string(kShowFailed) + config.showError), 2) << "with the network's text";
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(inter1->interstitial(), ad);
    EXPECT_EQ(network->interstitialLoadCount(), 1);
}

TEST_F(AdsTest, AFailedLoadIsLoggedOnceAndNeverRetried) {
    HouseAdConfig config;
    config.failLoads = true;
    Build(config, false, true);
    // Three seconds of frames, so that a retry after a pause would show up as a second error or a
    // second load.
    Frames(30);
    EXPECT_EQ(Count(kLoadFailed, LogLevel::Error), 1);
    EXPECT_EQ(Log::CountCaptured(std::string(kLoadFailed) + config.loadError), 1);
    Click();
    Click();
    EXPECT_EQ(Count(kNotReady), 2);
    EXPECT_EQ(network->interstitialLoadCount(), 1);
}

TEST_F(AdsTest, BothInOneSceneInitialiseTwiceAndTheBannerSitsAtTheTop) {
    Build({}, true, true);
    Frames(2);
    // The banner and the interstitial each initialise the network for themselves, hence two.
    EXPECT_EQ(network->initializeCount(), 2);
    EXPECT_EQ(Count(kLoaded), 1);
    const auto* banner = dynamic_cast<const HouseBanner*>(banner1->banner());
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->isShowing());
    const UiRect* strip = engine.scene().Find("HouseAdBanner/Strip")->GetComponent<UiRect>();
    EXPECT_EQ(strip->sizeDelta, Vector2(320.0f, 50.0f));
    // Anchors run from 0 to 1 with y upwards: x 0.5 is the middle and y 1 the top edge.
    EXPECT_EQ(strip->anchorMin, Vector2(0.5f, 1.0f)) << "top centre";
    EXPECT_EQ(Log::CountCaptured("", LogLevel::Warning), 0);
}

TEST_F(AdsTest, ABannerThatFailsOrIsLateIsNotReported) {
    struct Case {
        bool fail;
        float delay;
        bool showingAfterOneFrame, showingLater;
    };
    // The first check comes 0.2 s in, before the late banner's 0.5 s are over; six more frames
    // make 0.8 s, when it must be showing. The failing one shows at neither time.
    for (const Case c : {Case{true, 0.0f, false, false}, Case{false, 0.5f, false, true}}) {
        Engine local;
        HouseAdConfig config;
        config.failLoads = c.fail;
        config.delaySeconds = c.delay;
        local.AddSystem(std::make_unique<HouseAdNetwork>(config));
        auto& b = local.scene().CreateGameObject("Ads").AddComponent<Banner1>();
        // The captured log is shared by both cases, so it is emptied before the frames of each.
        Log::ClearCaptured();
        local.Frame(0.1f);
        local.Frame(0.1f);
        EXPECT_EQ(b.banner()->isShowing(), c.showingAfterOneFrame);
        for (int i = 0; i < 6; ++i) local.Frame(0.1f);
        EXPECT_EQ(b.banner()->isShowing(), c.showingLater);
        EXPECT_TRUE(Log::Captured().empty()) << "the banner's load is not watched";
    }
}

TEST_F(AdsTest, WithoutTheButtonOneErrorAndTheFirstAdStillLoads) {
    Build({}, false, true, false);
    Frames(2);
    EXPECT_EQ(Log::CountCaptured("YourButtonName", LogLevel::Error), 1);
    EXPECT_EQ(Count(kLoaded), 1);
    // Called directly, as there is no button to click. The missing button costs one error but must
    // not keep the ad from loading.
    inter1->ShowInterstitialAd();
    EXPECT_NE(Shown(), nullptr) << "other controls may still show it";
}

}  // namespace
