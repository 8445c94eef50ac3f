#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace platform {

// Integers by string key that outlive the process, kept in one JSON object in "settings.json":
// { "SelectedCharacter": 2 }. Values change in memory; Save writes them all at once, atomically, so a
// crash during a save leaves the previous file whole.
//
// Reading: a missing file gives the defaults without a word. A file that cannot be read or is not a
// JSON object of integers (each within int) counts as corrupt as a whole: one warning, the defaults,
// and the file is renamed aside to "settings.json.corrupt-N" so that no later save overwrites it
// unseen. Partial trust would drop the unreadable keys silently at the next save. Runs started at
// once on one corrupt file set it aside once: the run that moves it warns, the others find it gone
// (or replaced by a save) and read what is there.
//
// Keys are any valid UTF-8 text; they only ever appear escaped inside the file, never in a path.
class PersistentSettings {
public:
    static constexpr const char* kFileName = "settings.json";
    using Values = std::map<std::string, int, std::less<>>;

    // Reads directory/settings.json.
    explicit PersistentSettings(std::filesystem::path directory);

    // XDG_CONFIG_HOME/pelmora, else $HOME/.config/pelmora (a relative XDG_CONFIG_HOME is ignored);
    // empty when neither is set.
    static std::filesystem::path DefaultDirectory();
    // The process-wide settings. Opened on DefaultDirectory() at first use unless Configure came first.
    static PersistentSettings& Instance();
    // Points the process-wide settings at another folder (--settings-dir) and reads it; unsaved
    // values are dropped. References from Instance() stay valid.
    static void Configure(std::filesystem::path directory);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    // Refuses a key that is not valid UTF-8 (it could not be written) with one error line.
    bool SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every value. A failure is logged as one error line and returns false; the file on disk
    // is then left as it was.
    bool Save();

    const std::filesystem::path& directory() const { return directory_; }
    std::filesystem::path filePath() const { return directory_ / kFileName; }

private:
    PersistentSettings() = default;
    // The process-wide object, opened or not.
    static PersistentSettings& Shared();
    void Open(std::filesystem::path directory);
    void Load();
    enum class Found { Missing, Usable, SetAside, Stuck };
    // Reads the file into values; an unusable one is renamed aside (note: its new name), unless it
    // cannot be (Stuck, note: why; the rename is retried before the next save, which fails while it
    // cannot). why: what is wrong with the file.
    Found ReadOrSetAside(Values& values, std::string& why, std::string& note) const;

    // Rounds of reading while other runs move or replace the file.
    static constexpr int kReadRounds = 100;

    std::filesystem::path directory_;
    Values values_;
    bool opened_ = false;
    bool corruptFilePending_ = false;
};

}  // namespace platform
