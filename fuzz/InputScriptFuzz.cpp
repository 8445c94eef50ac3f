// An input script as a user might share it: parsed; a good one comes out in frame order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto script =
        platform::InputScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.input", error);
    if (!script) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    const auto& events = script->events();
    for (std::size_t i = 1; i < events.size(); ++i)
        if (events[i - 1].frame > events[i].frame) std::abort();
    return 0;
}
