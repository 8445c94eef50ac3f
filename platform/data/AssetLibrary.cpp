#include "platform/data/AssetLibrary.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/data/JsonReader.h"
#include "platform/data/FileErrors.h"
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
    const fs::file_status status = fs::status(file, ec);
    if (fs::is_directory(status)) {
        error = "is a folder, not a file";
        return false;
    }
    if (!fs::exists(status)) {
        error = ec && status.type() != fs::file_type::not_found ? "cannot be read: " + ec.message() : "no such file";
        return false;
    }
    // A pipe or a device could block or never end.
    if (!fs::is_regular_file(status)) {
        error = "is not a regular file";
        return false;
    }
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) {
        error = "cannot be read: " + ec.message();
        return false;
    }
    if (size > kMaxFileBytes) {
        error = "the file is " + std::to_string(size) + " bytes, more than the " + std::to_string(kMaxFileBytes) +
                " a scene or template file may have";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    text.assign(std::size_t(size), '\0');
    // Reads what the size said, even if the file grows meanwhile.
    in.read(text.data(), std::streamsize(size));
    if (in.bad() || (!in && !in.eof())) {
        error = "cannot be read";
        return false;
    }
    text.resize(std::size_t(in.gcount()));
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
    const std::size_t readingMark = reading_.size();
    if (depth_++ == 0) made_ = 0;
    try {
        load();
        if (depth_ == 1) ReadReferred();
    } catch (const LoadError& e) {
        --depth_;
        for (std::size_t i = mark; i < added_.size(); ++i) templates_.erase(added_[i]);
        added_.resize(mark);
        reading_.resize(readingMark);
        if (depth_ == 0) referred_.clear();
        // A fault before any file was opened (a bad path given by code) has no file to name.
        error = e.file.empty() ? e.where() : e.line();
        return false;
    }
    --depth_;
    if (depth_ == 0) added_.clear();
    return true;
}

void AssetLibrary::ReadReferred() {
    // Breadth first, each template from the top: a chain of templates pointing at the next is read
    // one after the other, not one inside the other.
    for (std::size_t i = 0; i < referred_.size(); ++i) {
        const auto it = templates_.find(referred_[i]);
        if (it != templates_.end() && !it->second->ready()) ReadTemplateFile(*it->second, 0);
    }
    referred_.clear();
}

void AssetLibrary::Count(std::size_t made, const JsonPath& where) {
    if (made <= limits_.maxObjects && made_ <= limits_.maxObjects - made) {
        made_ += made;
        return;
    }
    ValueReader::Fail(where, "the load makes more than " + std::to_string(limits_.maxObjects) +
                                 " objects and components; refused (--max-objects)");
}

const DataTemplate* AssetLibrary::LoadTemplate(std::string_view reference, std::string& error) {
    if (!reference.empty() && reference.front() == '@') reference.remove_prefix(1);
    const DataTemplate* result = nullptr;
    const bool ok = Transaction([&] { result = &Include(reference, JsonPath(), 0); }, error);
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

namespace {

// The document of a file, or LoadError naming it.
Json ParseFile(const fs::path& file, const std::string& shownName) {
    std::string text, why;
    if (!AssetLibrary::ReadText(file, text, why)) throw LoadError{shownName, "", why};
    Json document;
    std::string pointer, message;
    if (!JsonReader::Parse(text, document, pointer, message)) throw LoadError{shownName, pointer, message};
    return document;
}

}  // namespace

std::shared_ptr<const SceneData> AssetLibrary::ReadSceneFile(const fs::path& file, std::string shownName, std::string& error) {
    auto data = std::make_shared<SceneData>();
    data->file = std::move(shownName);
    const bool ok = Transaction(
        [&] {
            const Json document = ParseFile(file, data->file);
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

const DataTemplate& AssetLibrary::Include(std::string_view reference, const JsonPath& where, int level) {
    DataTemplate& tpl = Open(reference, where);
    if (tpl.ready()) return tpl;
    if (std::find(reading_.begin(), reading_.end(), &tpl) != reading_.end())
        ValueReader::Fail(where, "template " + Quoted(tpl.assetPath()) + " includes itself");
    // Not read yet (a field may have pointed at it first): read it now, inside the including file.
    if (int(reading_.size()) >= limits_.maxDepth)
        ValueReader::Fail(where, "templates included one inside the other more than " + std::to_string(limits_.maxDepth) +
                                     " deep");
    ReadTemplateFile(tpl, level);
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
    referred_.push_back(key);
    return tpl;
}

void AssetLibrary::ReadTemplateFile(DataTemplate& tpl, int level) {
    const std::string& name = tpl.assetPath();
    reading_.push_back(&tpl);
    const Json document = ParseFile(root_ / name, name);
    try {
        TreeReader(*this, tpl.tree(), level).ReadTemplate(document);
    } catch (LoadError& e) {
        if (e.file.empty()) e.file = name;
        throw;
    }
    reading_.pop_back();
    tpl.tree().Finish();
    tpl.setReady();
}

}  // namespace platform
