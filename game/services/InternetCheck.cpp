#include "game/services/InternetCheck.h"

#include <cmath>
#include <memory>

#include "platform/core/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Routine.h"
#include "platform/services/DeviceSettings.h"
#include "platform/services/HttpClient.h"

InternetCheck::InternetCheck()
    : testURL_(platform::DeviceSettings::TextOr(platform::DeviceSettings::kProbeAddress, kDefaultTestURL)) {}

void InternetCheck::Start() {
    if (scene().engine()) StartCoroutine(CheckInternetConnectionRoutine());
}

platform::Routine InternetCheck::CheckInternetConnectionRoutine() {
    for (;;) {
        co_await CheckInternetConnection();
        // A negative or undefined pause counts as none; the wait still ends in a later frame.
        const float pause = std::isfinite(checkInterval) && checkInterval > 0.0f ? checkInterval : 0.0f;
        co_await platform::WaitForSeconds(pause);
    }
}

platform::Routine InternetCheck::CheckInternetConnection() {
    // Held by the routine: released when it ends, also when it is abandoned while waiting.
    const std::unique_ptr<platform::HttpRequest> request = platform::HttpClient::Of(*scene().engine()).Get(testURL_);
    co_await *request;
    if (request->failed()) {
        isConnected = false;
        platform::Log::Info("No internet connection");
    } else {
        isConnected = true;
        platform::Log::Info("Internet connection available");
    }
}

void InternetCheck::Reflect(platform::TypeBuilder<InternetCheck>& t) {
    t.Field("checkInterval", &InternetCheck::checkInterval).State("isConnected", &InternetCheck::isConnected);
}
