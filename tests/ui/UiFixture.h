#pragma once

// An engine with scripted input and the user interface, and helpers to build canvases and widgets.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace ui_test {

using namespace platform;

struct Place {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position{};
    Vector2 size{100.0f, 100.0f};
};

// A rectangle of size at min (bottom-left corner) in a parent's units, anchored at the parent's corner.
inline Place At(Vector2 min, Vector2 size) { return {{0, 0}, {0, 0}, {0, 0}, min, size}; }

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override { Log::BeginCapture(); }
    void TearDown() override { Log::EndCapture(); }

    // The input script first, the user interface after it, as the app adds them.
    void Start(const std::string& script = "") {
        std::string error;
        auto parsed = InputScript::Parse(script, "test.input", error);
        ASSERT_TRUE(parsed) << error;
        engine.AddSystem(std::make_unique<InputSystem>(std::move(*parsed)));
        ui = &engine.AddSystem(std::make_unique<UiSystem>());
    }

    // A canvas whose units are pixels unless scaled.
    GameObject& MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        GameObject& go = engine.scene().CreateGameObject(name);
        Canvas& c = go.AddComponent<Canvas>();
        c.scaleMode = CanvasScaleMode::ConstantPixelSize;
        c.sortOrder = sortOrder;
        go.AddComponent<UiRect>();
        return go;
    }
    GameObject& MakeRect(const std::string& name, GameObject& parent, const Place& p) {
        GameObject& go = engine.scene().CreateGameObject(name, &parent.transform());
        UiRect& r = go.AddComponent<UiRect>();
        r.anchorMin = p.anchorMin;
        r.anchorMax = p.anchorMax;
        r.pivot = p.pivot;
        r.anchoredPosition = p.position;
        r.sizeDelta = p.size;
        return go;
    }
    // A panel that takes pointers.
    GameObject& MakePanel(const std::string& name, GameObject& parent, const Place& p,
                          Color32 color = {255, 255, 255, 255}) {
        GameObject& go = MakeRect(name, parent, p);
        go.AddComponent<Image>().color = color;
        return go;
    }
    GameObject& MakeButton(const std::string& name, GameObject& parent, const Place& p) {
        GameObject& go = MakePanel(name, parent, p);
        go.AddComponent<Button>();
        return go;
    }

    void Frame() { engine.Frame(0.02f); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    GameObject* HitAt(Vector2 p) { return ui->Layout(engine.scene()).HitTest(p); }
    ScreenRect RectOf(GameObject& go) { return go.GetComponent<UiRect>()->screenRect(); }

    Engine engine;
    UiSystem* ui = nullptr;
};

}  // namespace ui_test
