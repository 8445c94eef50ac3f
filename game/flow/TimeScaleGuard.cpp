/*
 * Sets a game clock that stands at exactly 0 running again at normal speed.
 */
#include "game/flow/TimeScaleGuard.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

void TimeScaleGuard::Apply() {
    if (platform::Time::timeScale() != 0.0f) return;
    platform::Log::Warning("Time.timeScale is 0. Resetting to 1.");
    platform::Time::setTimeScale(1.0f);
}
