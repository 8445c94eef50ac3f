/*
 * Keeps named integers in memory and stores them as one JSON object in a settings folder. Opening
 * a folder loads its file into the map; reads, changes and deletions then touch the map alone, and
 * Save writes it back. A file that cannot be read or parsed is renamed aside, and if that fails a
 * flag makes Save try again before it writes. The shared instance opens the default folder on
 * first use, unless Configure has already opened another.
 */
#include "platform/services/PersistentSettings.h"

#include <climits>
#include <cstdlib>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/DurableStorage.h"
#include "platform/services/FileSnapshot.h"

namespace platform {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Unsigned first: the library counts an unsigned number as an integer too.
bool ToInt(const Json& value, int& out) {
    // The parser stores integers without a minus sign as unsigned. Comparing them unsigned keeps
    // 18446744073709551615 from being read as -1 and accepted.
    if (value.is_number_unsigned()) {
        const std::uint64_t u = value.get<std::uint64_t>();
        if (u > std::uint64_t(INT_MAX)) return false;
        out = int(u);
        return true;
    }
    // A number written as 3.0 is a float to the parser and is refused, as are strings, booleans
    // and null.
    if (!value.is_number_integer()) return false;
    const std::int64_t i = value.get<std::int64_t>();
    if (i < INT_MIN || i > INT_MAX) return false;
    out = int(i);
    return true;
}

// A JSON object whose values are all integers within int, or nothing.
std::optional<PersistentSettings::Values> ParseValues(const std::string& text, std::string& why) {
    // With exceptions turned off, bad text comes back as a discarded value, which the next test
    // catches.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        why = "not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    PersistentSettings::Values values;
    for (const auto& [key, value] : doc.items()) {
        int n = 0;
        // One bad value rejects the whole file, so the caller never gets a partly filled map.
        if (!ToInt(value, n)) {
            why = "the value of \"" + key + "\" is not an integer within int";
            return std::nullopt;
        }
        values.emplace(key, n);
    }
    return values;
}

// Serialises the text and takes the library's exception as the answer, since dump throws on
// invalid UTF-8. SetInt refuses such keys so that the dump in Save does not throw on them.
bool IsValidUtf8(std::string_view s) {
    try {
        (void)Json(s).dump();
        return true;
    } catch (const Json::exception&) {
        return false;
    }
}

}  // namespace

PersistentSettings::PersistentSettings(fs::path directory) { Open(std::move(directory)); }

fs::path PersistentSettings::DefaultDirectory() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is passed over: with "conf" there and HOME set to /home/u, the
    // result is /home/u/.config/pelmora.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "pelmora";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".config" / "pelmora";
    return {};
}

PersistentSettings& PersistentSettings::Shared() {
    static PersistentSettings instance;
    return instance;
}

PersistentSettings& PersistentSettings::Instance() {
    PersistentSettings& instance = Shared();
    if (!instance.opened_) instance.Open(DefaultDirectory());
    return instance;
}

// Never opens the default folder first: a configured run leaves the user's own file alone.
void PersistentSettings::Configure(fs::path directory) { Shared().Open(std::move(directory)); }

void PersistentSettings::Open(fs::path directory) {
    directory_ = std::move(directory);
    values_.clear();
    corruptFilePending_ = false;
    // Set even when there is no folder, so that Instance does not open and warn again on each
    // call.
    opened_ = true;
    if (directory_.empty()) {
        Log::Warning("No settings folder: neither XDG_CONFIG_HOME nor HOME is set; settings will not be saved");
        return;
    }
    Load();
}

void PersistentSettings::Load() {
    std::string why, note;
    switch (ReadOrSetAside(values_, why, note)) {
        case Found::Missing:
        case Found::Usable: return;
        case Found::SetAside:
            Log::WarningF("Settings file \"%s\" cannot be used (%s); using defaults, the file is kept as \"%s\"",
                          filePath().c_str(), why.c_str(), note.c_str());
            // The rename is a change to the folder too, so it is committed just as a save is.
            DurableStorage::Commit();
            return;
        case Found::Stuck:
            corruptFilePending_ = true;
            Log::WarningF(
                "Settings file \"%s\" cannot be used (%s); using defaults, and it cannot be renamed aside (%s)",
                filePath().c_str(), why.c_str(), note.c_str());
            return;
    }
}

// Assigns values only when it returns Usable. For a bad file, why tells what is wrong with it, and
// note holds its new name or the reason it could not be moved.
PersistentSettings::Found PersistentSettings::ReadOrSetAside(Values& values, std::string& why,
                                                             std::string& note) const {
    // Each round that finds the file changed saw another run move or replace it: read again.
    for (int round = 0; round < kReadRounds; ++round) {
        const FileSnapshot file = FileSnapshot::Take(filePath());
        if (file.state() == FileSnapshot::State::Missing) return Found::Missing;
        why = file.why();
        if (file.state() == FileSnapshot::State::Read) {
            if (auto read = ParseValues(file.text(), why)) {
                values = std::move(*read);
                return Found::Usable;
            }
        }
        switch (file.MoveAside(".corrupt-", note)) {
            case FileSnapshot::Aside::Moved: return Found::SetAside;
            case FileSnapshot::Aside::Failed: return Found::Stuck;
            // This break leaves only the switch, so the loop goes on to a fresh snapshot.
            case FileSnapshot::Aside::Changed: break;
        }
    }
    note = "it keeps changing";
    return Found::Stuck;
}

int PersistentSettings::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool PersistentSettings::SetInt(std::string_view key, int value) {
    if (!IsValidUtf8(key)) {
        Log::Error("Settings key is not valid UTF-8 text; value not set");
        return false;
    }
    const auto it = values_.find(key);
    // Looking first means a string is built only for a new key.
    if (it != values_.end())
        it->second = value;
    else
        values_.emplace(std::string(key), value);
    return true;
}

bool PersistentSettings::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PersistentSettings::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void PersistentSettings::DeleteAll() { values_.clear(); }

// Each failure returns before the file is replaced and leaves values_ as it was, so a later call
// can try again.
bool PersistentSettings::Save() {
    if (directory_.empty()) {
        Log::Error("Cannot save settings: no settings folder (neither XDG_CONFIG_HOME nor HOME is set)");
        return false;
    }
    std::string why, note;
    // The unusable file found at start is still to be set aside, unless another run did that already.
    if (corruptFilePending_) {
        // A usable file that has appeared there by now is read into this throwaway map, so the
        // values in memory are the ones written.
        Values ignored;
        if (ReadOrSetAside(ignored, why, note) == Found::Stuck) {
            Log::ErrorF("Cannot save settings to \"%s\": the unreadable file there cannot be renamed aside (%s)",
                        filePath().c_str(), note.c_str());
            return false;
        }
        corruptFilePending_ = false;
    }
    std::error_code ec;
    // An existing folder is no error here, and a missing one has to be made first because
    // AtomicFile refuses to write without it.
    fs::create_directories(directory_, ec);
    if (ec) {
        Log::ErrorF("Cannot save settings to \"%s\": cannot create the folder (%s)", filePath().c_str(),
                    ec.message().c_str());
        return false;
    }
    // Starting from an object makes an empty map save as {}, which loads again; a default Json
    // would be written as null and be rejected by ParseValues.
    Json doc = Json::object();
    for (const auto& [key, value] : values_) doc[key] = value;
    if (!AtomicFile::Write(filePath(), doc.dump(2) + "\n", why)) {
        Log::ErrorF("Cannot save settings to \"%s\": %s", filePath().c_str(), why.c_str());
        return false;
    }
    DurableStorage::Commit();
    return true;
}

}  // namespace platform
