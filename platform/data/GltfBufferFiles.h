#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include <tiny_gltf.h>

#include "platform/data/Json.h"

namespace platform {

class AssetLibrary;

// The buffer files a glTF document names, checked before the parser sees them: each a relative path
// that stays inside the assets folder, never an address with a scheme (http:, file:). The parser's file
// callbacks open only these files; images and anything else it asks for are "not found".
class GltfBufferFiles {
public:
    // modelKey is the model's asset path ("models/track.gltf"); buffers are relative to its folder.
    GltfBufferFiles(const AssetLibrary& library, const std::string& modelKey, std::size_t maxBytes);
    GltfBufferFiles(const GltfBufferFiles&) = delete;
    GltfBufferFiles& operator=(const GltfBufferFiles&) = delete;

    // The document's /buffers; throws LoadError (the model file, the URI's pointer) at the first refused.
    void Check(const Json& document);

    // For the parser: it joins baseDir() and a URI into the path it hands the callbacks.
    tinygltf::FsCallbacks Callbacks();
    const std::string& baseDir() const { return baseDir_; }

private:
    void CheckUri(const std::string& uri, const std::string& pointer);
    [[noreturn]] void Refuse(const std::string& pointer, const std::string& message) const;
    // The parser's own decoding of %XX and '+', so that a checked URI names the file it will open.
    static std::string UrlDecoded(const std::string& uri);

    static bool FileExists(const std::string& path, void* self);
    static std::string ExpandFilePath(const std::string& path, void* self);
    static bool ReadWholeFile(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* self);
    static bool WriteWholeFile(std::string* err, const std::string& path, const std::vector<unsigned char>& data,
                               void* self);

    const AssetLibrary& library_;
    std::string modelKey_;
    std::string folderKey_;  // "models", or "" at the top of the assets folder
    std::string baseDir_;
    std::size_t maxBytes_;
    std::unordered_map<std::string, std::filesystem::path> files_;  // by the parser's joined path
};

}  // namespace platform
