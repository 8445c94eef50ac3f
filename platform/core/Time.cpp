/*
 * Forwards each call to the clock of the current engine and keeps no time of its own. The frame
 * loop moves that clock on through BeginFrame, the fixed-step pair and EndFrame, and the getters
 * read the state it is in at that moment.
 */
#include "platform/core/Time.h"

#include "platform/core/EngineContext.h"

namespace platform {

namespace {
// Looked up again on each call: a reference kept in a static would go on naming one engine's clock
// after another became current.
Clock& C() { return EngineContext::Current().clock(); }
}  // namespace

float Time::deltaTime() { return C().deltaTime(); }
float Time::unscaledDeltaTime() { return C().unscaledDeltaTime(); }
float Time::fixedDeltaTime() { return C().fixedDeltaTime(); }
float Time::time() { return C().time(); }
float Time::fixedTime() { return C().fixedTime(); }
float Time::unscaledTime() { return C().unscaledTime(); }
float Time::timeScale() { return C().timeScale(); }
std::int64_t Time::frameCount() { return C().frameCount(); }
float Time::maximumDeltaTime() { return C().maximumDeltaTime(); }
bool Time::inFixedStep() { return C().inFixedStep(); }
bool Time::setFixedDeltaTime(float seconds) { return C().setFixedDeltaTime(seconds); }
bool Time::setTimeScale(float scale) { return C().setTimeScale(scale); }
bool Time::setMaximumDeltaTime(float seconds) { return C().setMaximumDeltaTime(seconds); }

void Time::Reset() { C().Reset(); }
float Time::BeginFrame(float unscaledSeconds) { return C().BeginFrame(unscaledSeconds); }
void Time::BeginFixedStep(double fixedTime) { C().BeginFixedStep(fixedTime); }
void Time::EndFixedStep() { C().EndFixedStep(); }
void Time::EndFrame() { C().EndFrame(); }

}  // namespace platform
