/*
 * Polls the InternetCheck's flag every frame and switches the panel to match. The probing itself
 * runs in InternetCheck; this side only reads its latest result.
 */
#include "game/services/InternetFlowManager.h"

#include "game/services/InternetCheck.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/GameObject.h"

void InternetFlowManager::Start() {
    // Hidden whatever the scene saved, which fits a check that counts as connected until a probe
    // fails.
    if (noInternetPanel) noInternetPanel->SetActive(false);
}

void InternetFlowManager::Update() {
    // Looked up anew each frame, so a check that is added later is picked up.
    const InternetCheck* check = connectionManager ? connectionManager->GetComponent<InternetCheck>() : nullptr;
    if (!check) {
        // A scene set-up fault; once is enough to find it, and the panel keeps its state.
        if (!missingCheckReported_)
            platform::Log::ErrorF("InternetFlowManager: '%s' carries no InternetCheck; the gate does nothing",
                                  connectionManager ? connectionManager->name().c_str() : "(none)");
        missingCheckReported_ = true;
        return;
    }
    if (check->isConnected) {
        // The activeSelf test keeps SetActive from being called on every online frame.
        if (noInternetPanel && noInternetPanel->activeSelf()) noInternetPanel->SetActive(false);
        return;
    }
    platform::Log::Info("Can't play without an internet connection");
    if (noInternetPanel) noInternetPanel->SetActive(true);
}

void InternetFlowManager::Reflect(platform::TypeBuilder<InternetFlowManager>& t) {
    t.Field("connectionManager", &InternetFlowManager::connectionManager)
        .Field("noInternetPanel", &InternetFlowManager::noInternetPanel);
}
