#pragma once

#include <string>
#include <string_view>

namespace platform {

// The device layer's settings, read from the environment when a service or component is made, so that
// a desktop run (and a test) can point the services elsewhere without touching any scene.
namespace DeviceSettings {

// The page the connectivity probe fetches instead of its built-in address.
inline constexpr const char* kProbeAddress = "PELMORA_PROBE_URL";
// Extra trusted certificates (PEM) for HTTPS.
inline constexpr const char* kCertificateFile = "PELMORA_CA_FILE";
// HTTP time-outs in seconds: connecting, and the whole request.
inline constexpr const char* kHttpConnectTimeout = "PELMORA_HTTP_CONNECT_TIMEOUT";
inline constexpr const char* kHttpTimeout = "PELMORA_HTTP_TIMEOUT";
// The house ads' behaviour: "fill" (the default), "fail", "delay=SECONDS", "show-fail", comma-separated.
inline constexpr const char* kAds = "PELMORA_ADS";
// The program that opens a web address (default xdg-open), run without a shell.
inline constexpr const char* kUrlOpener = "PELMORA_URL_OPENER";

// The variable's text; empty when unset.
std::string Text(const char* name);
// The variable's text, or fallback when unset or empty.
std::string TextOr(const char* name, std::string_view fallback);
// A finite positive number of seconds, or fallback (a bad value gets one warning).
float Seconds(const char* name, float fallback);

}  // namespace DeviceSettings

}  // namespace platform
