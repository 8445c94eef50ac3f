/*
 * Finds the engine's HTTP client or makes one with settings taken from the environment. The
 * variables are read only when a client is made, so changing them later does not alter an existing
 * one.
 */
#include "platform/services/HttpClient.h"

#include "platform/scene/Engine.h"
#include "platform/services/DeviceSettings.h"

namespace platform {

HttpSettings HttpSettings::FromEnvironment() {
    HttpSettings s;
    s.connectTimeout = DeviceSettings::Seconds(DeviceSettings::kHttpConnectTimeout, s.connectTimeout);
    s.totalTimeout = DeviceSettings::Seconds(DeviceSettings::kHttpTimeout, s.totalTimeout);
    s.certificateFile = DeviceSettings::Text(DeviceSettings::kCertificateFile);
    return s;
}

HttpClient& HttpClient::Of(Engine& engine) {
    if (HttpClient* client = engine.GetSystem<HttpClient>()) return *client;
    return engine.AddSystem(MakeHttpClient(HttpSettings::FromEnvironment()));
}

}  // namespace platform
