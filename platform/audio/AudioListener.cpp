/*
 * Joins the engine's device while enabled and leaves it on disable or destruction; without a
 * device both do nothing.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioDevice.h"

namespace platform {

void AudioListener::OnEnable() {
    device_ = AudioDevice::Of(*this);
    if (device_) device_->Add(*this);
}

void AudioListener::OnDisable() {
    if (device_) device_->Remove(*this);
    device_ = nullptr;
}

void AudioListener::OnDestroy() { OnDisable(); }

}  // namespace platform
