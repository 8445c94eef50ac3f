/*
 * Decides which files on disk a model's buffers may come from, then serves exactly those to the
 * glTF parser. Check walks the buffers of the JSON and stores each accepted file in files_, under
 * the path string the parser will later build from baseDir_ and the decoded URI. The callbacks
 * look that string up and reach the disk only through a match, so Check has to run before the
 * parser loads. Check refuses by throwing LoadError, while the callbacks report failure by
 * returning false.
 */
#include "platform/data/GltfBufferFiles.h"

#include <cctype>

#include "platform/data/AssetLibrary.h"
#include "platform/data/FileErrors.h"
#include "platform/data/Quoted.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// The embedded buffers the parser decodes itself.
constexpr const char* kDataPrefixes[] = {"data:application/octet-stream;base64,",
                                         "data:application/gltf-buffer;base64,"};

// Counts the characters of the URI as written, before decoding; embedded data returns earlier and
// is not held to it.
constexpr std::size_t kMaxPathLength = 1024;

// Any other character counts as 0 instead of failing, so "%4g" decodes to 4 * 16 + 0 = 64, an '@'.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

// "http:", "file:", "C:" ...: a scheme (or a drive) before the first slash.
bool HasScheme(const std::string& uri) {
    const std::size_t colon = uri.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    // A colon after a slash belongs to a file name: "parts/a:b.bin" has its slash at 5 and its
    // colon at 7, so it has no scheme.
    if (uri.find('/') < colon) return false;
    for (std::size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(uri[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

}  // namespace

GltfBufferFiles::GltfBufferFiles(const AssetLibrary& library, const std::string& modelKey, std::size_t maxBytes)
    : library_(library), modelKey_(modelKey), maxBytes_(maxBytes) {
    // "models/track.gltf" gives the folder "models" and the base "asset:models"; a model at the
    // top gives "" and "asset:".
    folderKey_ = fs::path(modelKey).parent_path().generic_string();
    // Never a real folder, so the parser's second try ("./" + uri) matches nothing either.
    baseDir_ = "asset:" + folderKey_;
}

void GltfBufferFiles::Refuse(const std::string& pointer, const std::string& message) const {
    throw LoadError{modelKey_, pointer, message};
}

// "a%2Fb" becomes "a/b" (2 * 16 + 15 = 47, the slash), while a '%' with fewer than two characters
// after it is copied as it stands.
std::string GltfBufferFiles::UrlDecoded(const std::string& uri) {
    std::string out;
    for (std::size_t i = 0; i < uri.size(); ++i) {
        if (uri[i] == '+') {
            out += ' ';
        } else if (uri[i] == '%' && uri.size() > i + 2) {
            out += static_cast<char>(HexValue(uri[i + 1]) * 16 + HexValue(uri[i + 2]));
            i += 2;
        } else {
            out += uri[i];
        }
    }
    return out;
}

void GltfBufferFiles::Check(const Json& document) {
    const auto buffers = document.find("buffers");
    if (buffers == document.end() || !buffers->is_array()) return;
    for (std::size_t i = 0; i < buffers->size(); ++i) {
        const Json& buffer = (*buffers)[i];
        const std::string pointer = "/buffers/" + std::to_string(i);
        if (!buffer.is_object()) continue;
        const auto uri = buffer.find("uri");
        // A buffer without a URI names no file, as with the one a .glb carries in its own binary
        // chunk, so there is nothing to look up.
        if (uri == buffer.end()) continue;
        if (!uri->is_string()) Refuse(pointer + "/uri", "expected a string");
        CheckUri(uri->get<std::string>(), pointer + "/uri");
    }
}

void GltfBufferFiles::CheckUri(const std::string& uri, const std::string& pointer) {
    // Embedded data goes first, because its base64 text may be far longer than the path limit
    // below allows.
    if (uri.rfind("data:", 0) == 0) {
        for (const char* prefix : kDataPrefixes)
            if (uri.rfind(prefix, 0) == 0) return;
        Refuse(pointer,
               "an embedded buffer is base64 data of type application/octet-stream or application/gltf-buffer");
    }
    // No file name is this long; the limit keeps every message below short too.
    if (uri.size() > kMaxPathLength) Refuse(pointer, "buffer " + Quoted(uri) + " is not a file name");
    // The tests below need the decoded text: "http%3A//x" shows its scheme only once "%3A" has
    // become a colon.
    const std::string decoded = UrlDecoded(uri);
    if (HasScheme(decoded) || decoded.rfind("//", 0) == 0)
        Refuse(pointer, "buffer " + Quoted(uri) + " is an address; a buffer is a file inside the assets folder");
    if (decoded.empty() || decoded.front() == '/' || decoded.front() == '\\')
        Refuse(pointer, "buffer " + Quoted(uri) + " is not a path relative to the model file");
    fs::path file;
    std::string key, error;
    const std::string relative = folderKey_.empty() ? decoded : folderKey_ + "/" + decoded;
    if (!library_.Resolve(relative, file, key, error)) Refuse(pointer, "buffer " + Quoted(uri) + ": " + error);
    // With an error code these calls do not throw, so a missing file or a folder ends in a
    // LoadError like every other refusal.
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) Refuse(pointer, "no buffer file " + Quoted(key));
    const auto bytes = fs::file_size(file, ec);
    if (ec || bytes > maxBytes_)
        Refuse(pointer, "buffer file " + Quoted(key) + " is larger than " + std::to_string(maxBytes_) + " bytes");
    // The key must equal the parser's joined path to the letter, such as "asset:models/wheel.bin".
    // Two buffers with the same URI share one entry.
    files_[baseDir_ + "/" + decoded] = file;
}

tinygltf::FsCallbacks GltfBufferFiles::Callbacks() {
    tinygltf::FsCallbacks callbacks;
    callbacks.FileExists = &FileExists;
    callbacks.ExpandFilePath = &ExpandFilePath;
    callbacks.ReadWholeFile = &ReadWholeFile;
    callbacks.WriteWholeFile = &WriteWholeFile;
    // The parser keeps this bare pointer, so the object has to outlive every load made with these
    // callbacks.
    callbacks.user_data = this;
    return callbacks;
}

bool GltfBufferFiles::FileExists(const std::string& path, void* self) {
    return static_cast<GltfBufferFiles*>(self)->files_.count(path) != 0;
}

// No "~" or variables: the path stays as the parser joined it.
std::string GltfBufferFiles::ExpandFilePath(const std::string& path, void*) { return path; }

bool GltfBufferFiles::ReadWholeFile(std::vector<unsigned char>* out, std::string* err, const std::string& path,
                                    void* self) {
    const GltfBufferFiles& files = *static_cast<GltfBufferFiles*>(self);
    const auto it = files.files_.find(path);
    std::string error = "not a buffer file of this model";
    // The limit is passed again because the file is read only now, some time after CheckUri
    // measured it.
    if (it != files.files_.end() && AssetLibrary::ReadBytes(it->second, files.maxBytes_, *out, error)) return true;
    if (err) *err += error;
    return false;
}

bool GltfBufferFiles::WriteWholeFile(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "model files are only read";
    return false;
}

}  // namespace platform
