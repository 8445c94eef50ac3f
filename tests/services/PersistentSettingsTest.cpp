/*
 * Checks PersistentSettings against real folders: integers saved under string keys must come back,
 * corrupt files must be set aside, and failed saves must report it. A test typically prepares or
 * breaks files, constructs an instance, which reads settings.json at once, changes values in
 * memory, calls Save and constructs a second instance to see what reached the disk. Log output is
 * captured during every test, so the number and level of messages are part of the expected result.
 * The last two tests also touch process-wide state: environment variables and the shared instance.
 */
#include "platform/services/PersistentSettings.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/core/Log.h"
#include "tests/services/TempDir.h"

namespace fs = std::filesystem;
namespace Log = platform::Log;
using platform::LogLevel;
using platform::PersistentSettings;

namespace {

// GoogleTest builds a new fixture for each test, so dir_ is not carried over from one to the next.
// Capturing starts before the test body, which lets a test count the warnings logged by a
// constructor.
class PersistentSettingsTest : public testing::Test {
protected:
    void SetUp() override {
        Log::SetStderrEnabled(false);
        Log::BeginCapture();
    }
    void TearDown() override {
        Log::EndCapture();
        Log::SetStderrEnabled(true);
    }

    // The unnamed stream is closed at the end of the statement, so the content is in the file
    // before the caller's next line reads it.
    static void WriteFile(const fs::path& path, const std::string& content) {
        std::ofstream(path, std::ios::binary) << content;
    }
    static std::string ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Directory iteration has no defined order, so the names are sorted to make them comparable
    // with a fixed list. A folder that does not exist throws, which fails the test.
    static std::vector<std::string> Entries(const fs::path& dir) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir dir_;
};

}  // namespace

TEST_F(PersistentSettingsTest, ValuesSurviveASaveAndAReload) {
    // Keys that are awkward as JSON, as paths or as C strings, with values at both ends of int.
    // The UTF-8 literal is split because "\xb6de" would be read as one long hex escape.
    // "nul\0byte" needs its length, 3 + 1 + 4 = 8, or it would end at the nul and become the same
    // key as "nul".
    const std::pair<std::string, int> values[] = {
        {"SelectedCharacter", 3},
        {"", -1},
        {"quote\"back\\slash", INT_MIN},
        {"../../etc/passwd", INT_MAX},
        {"line\nbreak\ttab", 0},
        {"\xc3\xbcnic\xc3\xb6"
         "de \xf0\x9f\x8f\x8d",
         7},
        {std::string("nul\0byte", 8), 8},
        {"nul", 9},
    };
    // Neither level exists yet, so the save succeeds only if the missing parents are created too.
    const fs::path folder = dir_.path() / "not" / "yet";
    {
        PersistentSettings settings(folder);
        for (const auto& [key, value] : values) ASSERT_TRUE(settings.SetInt(key, value));
        // The last write before the save wins, so the loop after the reload expects 2 here and not
        // the 3 from the table.
        settings.SetInt("SelectedCharacter", 2);
        settings.SetInt("gone", 5);
        settings.DeleteKey("gone");
        ASSERT_TRUE(settings.Save());
    }
    PersistentSettings reloaded(folder);
    for (const auto& [key, value] : values) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(reloaded.HasKey(key));
        // The default 12345 is not among the stored values, so a lost key cannot pass as a found
        // one.
        EXPECT_EQ(reloaded.GetInt(key, 12345), key == "SelectedCharacter" ? 2 : value);
    }
    EXPECT_FALSE(reloaded.HasKey("gone"));
    // A deleted key behaves like one that was never set: the caller's default comes back.
    EXPECT_EQ(reloaded.GetInt("gone", -4), -4);
    EXPECT_EQ(reloaded.GetInt("absent"), 0);
    // The keys live inside the one file and nothing else is left in the folder.
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"settings.json"});
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(PersistentSettingsTest, DeletedKeysAreGoneAfterTheNextSave) {
    PersistentSettings settings(dir_.path());
    settings.SetInt("a", 1);
    settings.SetInt("b", 2);
    ASSERT_TRUE(settings.Save());
    settings.DeleteKey("a");
    // "a" is already on disk from the first save. The second save must therefore write the whole
    // current state and not merge into the old file, or "a" would return.
    ASSERT_TRUE(settings.Save());
    PersistentSettings reloaded(dir_.path());
    EXPECT_FALSE(reloaded.HasKey("a"));
    EXPECT_EQ(reloaded.GetInt("b"), 2);
    reloaded.DeleteAll();
    ASSERT_TRUE(reloaded.Save());
    // A third instance reads the file again, which shows that DeleteAll followed by Save emptied
    // the file and not just the object in memory.
    EXPECT_FALSE(PersistentSettings(dir_.path()).HasKey("b"));
}

TEST_F(PersistentSettingsTest, AMissingFileGivesTheDefaultsSilently) {
    const fs::path folder = dir_.path() / "never-created";
    PersistentSettings settings(folder);
    EXPECT_EQ(settings.GetInt("SelectedCharacter", 0), 0);
    // Asking again with another default shows that the first default was not stored as a value.
    EXPECT_EQ(settings.GetInt("SelectedCharacter", 4), 4);
    EXPECT_FALSE(settings.HasKey("SelectedCharacter"));
    EXPECT_TRUE(Log::Captured().empty());
    EXPECT_FALSE(fs::exists(folder)) << "reading must not create anything";
}

// Anything but an object of integers within int counts as corrupt as a whole.
TEST_F(PersistentSettingsTest, ACorruptFileGivesOneWarningAndTheDefaultsAndIsKeptAside) {
    // From the top: empty or cut-off text, roots that are not objects, then single bad values. 1.0
    // and 1e2 are whole numbers but not written as integers, so they count as corrupt. 2147483648
    // and -2147483649 lie one step outside int, and 18446744073709551615 would turn into -1 if it
    // were narrowed unchecked. The byte 0xff never occurs in valid UTF-8.
    const char* contents[] = {
        "",
        "   \n",
        "{",
        "{\"a\": 1, \"b\"",
        "[1, 2]",
        "null",
        "42",
        "{\"a\": 1.5}",
        "{\"a\": 1.0}",
        "{\"a\": 1e2}",
        "{\"a\": \"3\"}",
        "{\"a\": true}",
        "{\"a\": null}",
        "{\"a\": 2147483648}",
        "{\"a\": -2147483649}",
        "{\"a\": 18446744073709551615}",
        "{\"a\": {\"b\": 1}}",
        "{\"ok\": 1, \"a\": [1]}",
        "{\"\xff\": 1}",
        "\xff\xfe garbage",
    };
    for (const char* content : contents) {
        SCOPED_TRACE(content);
        // A new folder for each content keeps the number in the kept file's name at 1.
        TempDir dir;
        const fs::path file = dir.path() / "settings.json";
        WriteFile(file, content);
        Log::ClearCaptured();
        PersistentSettings settings(dir.path());
        ASSERT_EQ(Log::Captured().size(), 1u);
        EXPECT_EQ(Log::Captured()[0].level, LogLevel::Warning);
        EXPECT_EQ(settings.GetInt("a", -7), -7);
        // One of the contents has a good "ok" in front of a bad "a". The good entry must be
        // dropped as well, not kept as half a file.
        EXPECT_FALSE(settings.HasKey("ok"));
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(ReadFile(dir.path() / "settings.json.corrupt-1"), content);

        // The next save writes a fresh file beside the kept one.
        settings.SetInt("a", 1);
        ASSERT_TRUE(settings.Save());
        EXPECT_EQ(ReadFile(dir.path() / "settings.json.corrupt-1"), content);
        Log::ClearCaptured();
        // Reading again gives no warning: the kept file beside settings.json is not taken for the
        // settings.
        EXPECT_EQ(PersistentSettings(dir.path()).GetInt("a"), 1);
        EXPECT_TRUE(Log::Captured().empty());
    }
}

TEST_F(PersistentSettingsTest, ASecondCorruptFileDoesNotReplaceTheFirstKeptOne) {
    const fs::path file = dir_.path() / "settings.json";
    WriteFile(file, "first");
    // Constructed only for its side effect: it moves the first corrupt file away, which frees the
    // name for the second one. The second then has to take the next number, since corrupt-1
    // exists.
    PersistentSettings first(dir_.path());
    WriteFile(file, "second");
    PersistentSettings second(dir_.path());
    EXPECT_EQ(ReadFile(dir_.path() / "settings.json.corrupt-1"), "first");
    EXPECT_EQ(ReadFile(dir_.path() / "settings.json.corrupt-2"), "second");
    EXPECT_EQ(Log::CountCaptured("", LogLevel::Warning), 2);
}

TEST_F(PersistentSettingsTest, AFileThatCannotBeReadIsKeptAsideToo) {
    const fs::path file = dir_.path() / "settings.json";
    // A folder in the file's place cannot be read as a file even by root, whom permissions would
    // not stop. The entry inside shows that it is moved as a whole, not emptied or deleted.
    fs::create_directories(file / "inside");
    PersistentSettings settings(dir_.path());
    EXPECT_EQ(Log::CountCaptured("settings.json", LogLevel::Warning), 1);
    EXPECT_TRUE(fs::is_directory(dir_.path() / "settings.json.corrupt-1" / "inside"));
    settings.SetInt("a", 3);
    // The save works because the constructor has already freed the name. A folder that appears
    // only after the read makes the save fail, as the table of failing saves below shows.
    EXPECT_TRUE(settings.Save());
    EXPECT_EQ(PersistentSettings(dir_.path()).GetInt("a"), 3);
}

TEST_F(PersistentSettingsTest, HandWrittenIntegerFilesAreRead) {
    // Both limits of int are still accepted, while one step further is corrupt. "-0" is an integer
    // too, and the default of 5 in its check proves that it was read and not missing.
    WriteFile(dir_.path() / "settings.json",
              "\n { \"max\" : 2147483647,\"min\":-2147483648, \"zero\": -0, \"SelectedCharacter\": 1 }\n");
    PersistentSettings settings(dir_.path());
    EXPECT_TRUE(Log::Captured().empty());
    EXPECT_EQ(settings.GetInt("max"), INT_MAX);
    EXPECT_EQ(settings.GetInt("min"), INT_MIN);
    EXPECT_EQ(settings.GetInt("zero", 5), 0);
    EXPECT_EQ(settings.GetInt("SelectedCharacter"), 1);
}

TEST_F(PersistentSettingsTest, AFailedSaveReturnsFalseWithOneErrorAndLeavesNothingBehind) {
    struct Case {
        const char* what;
        // Makes the folder the settings are read from; the first two cannot hold a file at all.
        fs::path (*folder)(const fs::path& root);
        // Breaks the folder after a good read; the folder's entries afterwards.
        void (*breakAfterRead)(const fs::path& folder);
        // The complete listing expected after the failed save, so a leftover temporary file shows
        // up as an extra name.
        std::vector<std::string> entriesAfter;
        bool rootWritesAnyway = false;  // permissions do not stop root
    };
    // The lambdas capture nothing, so they convert to the plain function pointers in Case. Where
    // breakAfterRead is null the path is unusable from the start, and there is no folder to list
    // afterwards.
    const Case cases[] = {
        {"the folder is a file",
         [](const fs::path& root) {
             WriteFile(root / "file", "x");
             return root / "file";
         },
         nullptr,
         {}},
        {"the folder is under a file",
         [](const fs::path& root) {
             WriteFile(root / "file", "x");
             return root / "file" / "pelmora";
         },
         nullptr,
         {}},
        {"settings.json became a folder",
         [](const fs::path& root) { return root; },
         [](const fs::path& folder) { fs::create_directories(folder / "settings.json" / "inside"); },
         {"settings.json"}},
        // Renaming over a link would replace the link: only a regular file is ever replaced.
        {"settings.json became a link",
         [](const fs::path& root) { return root; },
         [](const fs::path& folder) {
             WriteFile(folder / "elsewhere.json", "{}");
             fs::create_symlink(folder / "elsewhere.json", folder / "settings.json");
         },
         {"elsewhere.json", "settings.json"}},
        {"the folder is read-only",
         [](const fs::path& root) { return root; },
         [](const fs::path& folder) { fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec); },
         {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.rootWritesAnyway && ::geteuid() == 0) continue;
        TempDir dir;
        const fs::path folder = c.folder(dir.path());
        PersistentSettings settings(folder);
        // Reading from a path that cannot hold a file is as quiet as reading a missing file. The
        // single message counted below therefore comes from Save.
        ASSERT_TRUE(Log::Captured().empty());
        if (c.breakAfterRead) c.breakAfterRead(folder);
        settings.SetInt("a", 1);
        EXPECT_FALSE(settings.Save());
        ASSERT_EQ(Log::Captured().size(), 1u);
        EXPECT_EQ(Log::Captured()[0].level, LogLevel::Error);
        EXPECT_NE(Log::Captured()[0].message.find("settings.json"), std::string::npos);
        if (c.breakAfterRead) {
            // Replaces the mode 0500 set by the read-only case, so the owner can write in the
            // folder again once the save has been tried.
            fs::permissions(folder, fs::perms::owner_all);
            EXPECT_EQ(Entries(folder), c.entriesAfter) << "a temporary file was left";
        }
        // Without this the next case would fail its check that reading logs nothing.
        Log::ClearCaptured();
    }
}

TEST_F(PersistentSettingsTest, RefusesAKeyThatIsNotUtf8) {
    PersistentSettings settings(dir_.path());
    // The bad key is refused when it is set, not when the file is written, so it cannot spoil the
    // save of the good key that follows.
    EXPECT_FALSE(settings.SetInt("bad\xff", 1));
    EXPECT_EQ(Log::CountCaptured("", LogLevel::Error), 1);
    EXPECT_FALSE(settings.HasKey("bad\xff"));
    EXPECT_TRUE(settings.SetInt("good", 2));
    EXPECT_TRUE(settings.Save());
}

TEST_F(PersistentSettingsTest, WithoutAFolderNothingIsSaved) {
    // Braces are needed: with parentheses this line would declare a function. An empty path warns
    // at construction, values still work in memory, and the error comes only with Save.
    PersistentSettings settings{fs::path()};
    EXPECT_EQ(Log::CountCaptured("", LogLevel::Warning), 1);
    settings.SetInt("a", 1);
    EXPECT_EQ(settings.GetInt("a"), 1);
    EXPECT_FALSE(settings.Save());
    EXPECT_EQ(Log::CountCaptured("", LogLevel::Error), 1);
}

TEST_F(PersistentSettingsTest, TheDefaultFolderFollowsXdgThenHome) {
    struct Case {
        const char* xdg;  // nullptr: unset
        const char* home;
        const char* expected;
    };
    // An empty or relative XDG_CONFIG_HOME is treated as if it were unset, so HOME decides. With
    // neither variable the result is an empty path, the case in which nothing can be saved.
    const Case cases[] = {
        {"/cfg", "/home/u", "/cfg/pelmora"},        {nullptr, "/home/u", "/home/u/.config/pelmora"},
        {"", "/home/u", "/home/u/.config/pelmora"}, {"relative/cfg", "/home/u", "/home/u/.config/pelmora"},
        {"/cfg", nullptr, "/cfg/pelmora"},          {nullptr, nullptr, ""},
    };
    // Copies the text, because a later setenv may invalidate the pointer from getenv. The optional
    // keeps an unset variable apart from an empty one, so each can be restored as it was.
    const auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto put = [](const char* name, const char* value) {
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    };
    const std::optional<std::string> xdg = saved("XDG_CONFIG_HOME"), home = saved("HOME");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        put("XDG_CONFIG_HOME", c.xdg);
        put("HOME", c.home);
        EXPECT_EQ(PersistentSettings::DefaultDirectory(), fs::path(c.expected));
    }
    // Reached even when a case fails, since EXPECT, unlike ASSERT, does not leave the test. Other
    // tests in the process then find their environment unchanged.
    put("XDG_CONFIG_HOME", xdg ? xdg->c_str() : nullptr);
    put("HOME", home ? home->c_str() : nullptr);
}

TEST_F(PersistentSettingsTest, TheSharedInstanceUsesTheConfiguredFolder) {
    TempDir other;
    PersistentSettings::Configure(dir_.path());
    PersistentSettings& shared = PersistentSettings::Instance();
    EXPECT_EQ(shared.directory(), dir_.path());
    shared.SetInt("SelectedCharacter", 2);
    ASSERT_TRUE(shared.Save());
    // A separate instance on the same folder sees the value only because the shared one has
    // written it to the file.
    EXPECT_EQ(PersistentSettings(dir_.path()).GetInt("SelectedCharacter"), 2);

    // Another folder: the same object, read afresh.
    PersistentSettings::Configure(other.path());
    // Configure changes the object in place, so references taken earlier stay valid, but their
    // values now belong to the new folder.
    EXPECT_EQ(&PersistentSettings::Instance(), &shared);
    EXPECT_FALSE(shared.HasKey("SelectedCharacter"));
    PersistentSettings::Configure(dir_.path());
    EXPECT_EQ(shared.GetInt("SelectedCharacter"), 2);
    EXPECT_TRUE(Log::Captured().empty());
}
