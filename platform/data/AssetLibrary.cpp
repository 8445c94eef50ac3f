#include "platform/data/AssetLibrary.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/data/JsonReader.h"
#include "platform/data/LoadError.h"
#include "platform/data/RequiredReferences.h"
#include "platform/data/TreeReader.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/data/ValueReader.h"
#include "platform/data/Quoted.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

bool IsUnder(const fs::path& path, const fs::path& root) {
    return std::mismatch(root.begin(), root.end(), path.begin(), path.end()).first == root.end();
}

fs::path Canonical(const fs::path& p) {
    std::error_code ec;
    fs::path c = fs::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : c;
}

}  // namespace

AssetLibrary::AssetLibrary(fs::path root) : AssetLibrary(std::move(root), TypeRegistry::Global()) {}

AssetLibrary::AssetLibrary(fs::path root, const TypeRegistry& registry)
    : root_(std::move(root)), canonicalRoot_(Canonical(root_)), registry_(registry), settings_(this) {}

AssetLibrary::~AssetLibrary() = default;

bool AssetLibrary::ReadText(const fs::path& file, std::string& text, std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        error = "no such file";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (!in && !in.eof()) {
        error = "cannot be read";
        return false;
    }
    text = std::move(buffer).str();
    return true;
}

bool AssetLibrary::Resolve(std::string_view assetPath, fs::path& file, std::string& key, std::string& error) const {
    if (assetPath.empty()) {
        error = "empty asset path";
        return false;
    }
    if (std::any_of(assetPath.begin(), assetPath.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
        error = "asset path " + Quoted(assetPath) + " holds a control character";
        return false;
    }
    const fs::path given{std::string(assetPath)};
    if (given.has_root_name() || given.has_root_directory()) {
        error = "asset path " + Quoted(assetPath) + " is absolute; asset paths are relative to the assets folder";
        return false;
    }
    const fs::path normal = given.lexically_normal();
    if (normal.empty() || normal == "." || *normal.begin() == "..") {
        error = "asset path " + Quoted(assetPath) + " leads out of the assets folder";
        return false;
    }
    file = root_ / normal;
    // A link inside the folder may still point outside it.
    if (!IsUnder(Canonical(file), canonicalRoot_)) {
        error = "asset path " + Quoted(assetPath) + " leads out of the assets folder";
        return false;
    }
    key = normal.generic_string();
    return true;
}

template <typename F> bool AssetLibrary::Transaction(F&& load, std::string& error) {
    const std::size_t mark = added_.size();
    ++depth_;
    try {
        load();
    } catch (const LoadError& e) {
        --depth_;
        for (std::size_t i = mark; i < added_.size(); ++i) templates_.erase(added_[i]);
        added_.resize(mark);
        // A fault before any file was opened (a bad path given by code) has no file to name.
        error = e.file.empty() ? (e.pointer.empty() ? "" : e.pointer + ": ") + e.message : e.line();
        return false;
    }
    --depth_;
    if (depth_ == 0) added_.clear();
    return true;
}

const DataTemplate* AssetLibrary::LoadTemplate(std::string_view reference, std::string& error) {
    if (!reference.empty() && reference.front() == '@') reference.remove_prefix(1);
    const DataTemplate* result = nullptr;
    const bool ok = Transaction([&] { result = &Include(reference, JsonPath()); }, error);
    return ok ? result : nullptr;
}

std::shared_ptr<const SceneData> AssetLibrary::LoadSceneAsset(std::string_view assetPath, std::string& error) {
    fs::path file;
    std::string key;
    if (!Resolve(assetPath, file, key, error)) return nullptr;
    return ReadSceneFile(file, key, error);
}

std::shared_ptr<const SceneData> AssetLibrary::LoadSceneFile(const fs::path& file, std::string& error) {
    return ReadSceneFile(file, file.string(), error);
}

std::shared_ptr<const SceneData> AssetLibrary::ReadSceneFile(const fs::path& file, std::string shownName, std::string& error) {
    auto data = std::make_shared<SceneData>();
    data->file = std::move(shownName);
    const bool ok = Transaction(
        [&] {
            std::string text, why;
            if (!ReadText(file, text, why)) throw LoadError{data->file, "", why};
            Json document;
            std::string pointer, message;
            if (!JsonReader::Parse(text, document, pointer, message)) throw LoadError{data->file, pointer, message};
            try {
                TreeReader(*this, data->tree).ReadScene(document, data->fixedDeltaTime);
            } catch (LoadError& e) {
                if (e.file.empty()) e.file = data->file;
                throw;
            }
            data->tree.Finish();
            RequiredReferences::Check(data->tree, data->file);
        },
        error);
    return ok ? data : nullptr;
}

const DataTemplate& AssetLibrary::Include(std::string_view reference, const JsonPath& where) {
    const DataTemplate& tpl = Open(reference, where);
    if (!tpl.ready()) ValueReader::Fail(where, "template " + Quoted(tpl.assetPath()) + " includes itself");
    return tpl;
}

const DataTemplate& AssetLibrary::Refer(std::string_view reference, const JsonPath& where) { return Open(reference, where); }

DataTemplate& AssetLibrary::Open(std::string_view reference, const JsonPath& where) {
    fs::path file;
    std::string key, error;
    if (!Resolve(reference, file, key, error)) ValueReader::Fail(where, error);
    if (const auto it = templates_.find(key); it != templates_.end()) return *it->second;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) ValueReader::Fail(where, "no template file " + Quoted(key));
    auto made = std::make_unique<DataTemplate>(key, &settings_);
    DataTemplate& tpl = *made;
    templates_.emplace(key, std::move(made));
    added_.push_back(key);
    ReadTemplateFile(tpl, file);
    return tpl;
}

void AssetLibrary::ReadTemplateFile(DataTemplate& tpl, const fs::path& file) {
    const std::string& name = tpl.assetPath();
    std::string text, why;
    if (!ReadText(file, text, why)) throw LoadError{name, "", why};
    Json document;
    std::string pointer, message;
    if (!JsonReader::Parse(text, document, pointer, message)) throw LoadError{name, pointer, message};
    try {
        TreeReader(*this, tpl.tree()).ReadTemplate(document);
    } catch (LoadError& e) {
        if (e.file.empty()) e.file = name;
        throw;
    }
    tpl.tree().Finish();
    tpl.setReady();
}

}  // namespace platform
