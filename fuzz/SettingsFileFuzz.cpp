// A settings file as found on a user's disk: read (a corrupt one gives the defaults and is set aside),
// then a value is changed and saved; reading the folder again gives back what was read and saved.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzTempDir.h"
#include "platform/core/Log.h"
#include "platform/services/PersistentSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzTempDir dir("settings");
    static const bool ready = [] {
        platform::Log::SetStderrEnabled(false);
        return true;
    }();
    (void)ready;
    dir.Clear();
    dir.Write(platform::PersistentSettings::kFileName, data, size);

    platform::PersistentSettings settings(dir.path());
    const int selected = settings.GetInt("SelectedCharacter", -1);
    const bool had = settings.HasKey("SelectedCharacter");
    settings.SetInt("fuzz", 7);
    if (!settings.Save()) std::abort();  // the folder is ours and writable
    const platform::PersistentSettings again(dir.path());
    if (again.GetInt("fuzz") != 7 || again.HasKey("SelectedCharacter") != had ||
        again.GetInt("SelectedCharacter", -1) != selected)
        std::abort();
    return 0;
}
