/*
 * Runs a countdown in remaining_: Show sets it, and Update takes it down and hides the panel when
 * it runs out.
 */
#include "game/services/Toast.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

void Toast::Start() {
    // A Show that came before Start keeps its panel.
    if (panel && !isShowing()) panel->SetActive(false);
}

void Toast::Update() {
    if (remaining_ <= 0.0f) return;
    remaining_ -= platform::Time::unscaledDeltaTime();
    if (remaining_ <= 0.0f && panel) panel->SetActive(false);
}

void Toast::Show(std::string_view text) {
    if (message) message->SetText(text);
    if (panel) panel->SetActive(true);
    // A zero here would leave the panel up for good, as Update returns before hiding it. Showing
    // again restarts the full time.
    remaining_ = std::isfinite(seconds) && seconds > 0.0f ? seconds : 2.0f;
}

void Toast::Reflect(platform::TypeBuilder<Toast>& t) {
    t.Field("panel", &Toast::panel).Field("message", &Toast::message).Field("seconds", &Toast::seconds);
}
