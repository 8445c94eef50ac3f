#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/data/SceneListEntry.h"

namespace platform {

class AssetLibrary;

// The build's scenes, from "scenes/scenes.json" in the assets folder:
//   { "scenes": [ { "name": "menu", "file": "scenes/menu.json" }, ... ] }
// The first is the one a run starts with. Names are looked up by exact match only; no path is ever
// made from a name, so only the files listed here can be opened by name.
class SceneList {
public:
    static constexpr const char* kFile = "scenes/scenes.json";

    // False with one error line "scenes/scenes.json: /pointer: what"; the list is then empty.
    bool Load(const AssetLibrary& library, std::string& error);

    const SceneListEntry* Find(std::string_view name) const;
    const std::vector<SceneListEntry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }

private:
    std::vector<SceneListEntry> entries_;
};

}  // namespace platform
