/*
 * Reads the JSON scene list into pairs of name and file. Load fetches and parses the text, then
 * ReadEntries checks it and reports a fault through ValueReader::Fail, which throws; Load turns
 * that into one error line. Find searches the entries kept from the last successful Load.
 */
#include "platform/data/SceneList.h"

#include <filesystem>

#include "platform/data/AssetLibrary.h"
#include "platform/data/FileErrors.h"
#include "platform/data/JsonPath.h"
#include "platform/data/JsonReader.h"
#include "platform/data/Quoted.h"
#include "platform/data/ValueReader.h"

namespace platform {

namespace {

std::string ReadString(const Json& entry, const char* key, const JsonPath& where) {
    const auto it = entry.find(key);
    // Fail must not return: the next line reads through the iterator.
    if (it == entry.end()) ValueReader::Fail(where, std::string("a scene needs a \"") + key + "\"");
    if (!it->is_string() || it->get_ref<const std::string&>().empty())
        ValueReader::Fail(JsonPath(where, key), "expected a non-empty string");
    return it->get<std::string>();
}

void ReadEntries(const Json& doc, const AssetLibrary& library, std::vector<SceneListEntry>& out) {
    const JsonPath root;
    if (!doc.is_object() || !doc.contains("scenes")) ValueReader::Fail(root, "expected {\"scenes\": [...]}");
    // Refusing unknown keys turns a misspelling into an error instead of silently ignoring it.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "scenes") ValueReader::Fail(JsonPath(root, it.key()), "unknown key " + Quoted(it.key()));
    const JsonPath at(root, "scenes");
    const Json& list = doc["scenes"];
    if (!list.is_array() || list.empty()) ValueReader::Fail(at, "expected a list of at least one scene");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const JsonPath where(at, i);
        const Json& e = list[i];
        if (!e.is_object()) ValueReader::Fail(where, "expected {\"name\": ..., \"file\": ...}");
        for (auto k = e.begin(); k != e.end(); ++k)
            if (k.key() != "name" && k.key() != "file")
                ValueReader::Fail(JsonPath(where, k.key()), "unknown key " + Quoted(k.key()) + " (name or file)");
        // Braces evaluate left to right, so when both keys are missing the name is reported first.
        SceneListEntry entry{ReadString(e, "name", where), ReadString(e, "file", where)};
        // Compares with the entries accepted so far, so of two equal names at 0 and 2 the error
        // points at 2.
        for (const SceneListEntry& earlier : out)
            if (earlier.name == entry.name)
                ValueReader::Fail(JsonPath(where, "name"), "scene " + Quoted(entry.name) + " is listed twice");
        std::filesystem::path file;
        std::string key, error;
        if (!library.Resolve(entry.file, file, key, error)) ValueReader::Fail(JsonPath(where, "file"), error);
        // Keeps the key that Resolve gave back, not the text as written, so later loads use that
        // form.
        entry.file = key;
        out.push_back(std::move(entry));
    }
}

}  // namespace

bool SceneList::Load(const AssetLibrary& library, std::string& error) {
    // Cleared first, so no failure below leaves an earlier list in place.
    entries_.clear();
    std::string text, why, pointer, message;
    if (!AssetLibrary::ReadText(library.root() / kFile, text, why)) {
        error = std::string(kFile) + ": : " + why;
        return false;
    }
    Json doc;
    if (!JsonReader::Parse(text, doc, pointer, message)) {
        error = LoadError{kFile, pointer, message}.line();
        return false;
    }
    // Filled aside: a fault in the third entry must not leave the first two in entries_.
    std::vector<SceneListEntry> entries;
    try {
        ReadEntries(doc, library, entries);
    } catch (const LoadError& e) {
        // ReadEntries is not told the file's name, so it is put in here.
        error = LoadError{kFile, e.pointer, e.message}.line();
        return false;
    }
    entries_ = std::move(entries);
    return true;
}

// The pointer leads into entries_ and holds until the next Load.
const SceneListEntry* SceneList::Find(std::string_view name) const {
    for (const SceneListEntry& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace platform
