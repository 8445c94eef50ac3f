#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/Json.h"
#include "platform/data/ModelLimits.h"
#include "platform/mesh/ModelMesh.h"

namespace tinygltf {
class Model;
}

namespace platform {

class AssetLibrary;

// Reads the meshes of a glTF 2.0 model file under the assets folder: a .glb, or a .gltf whose buffers
// are embedded (base64 data) or files inside the assets folder. Nothing outside the folder is opened,
// no address is followed, images are skipped, and every size is checked against the limits before
// anything of that size is made. A fault throws LoadError naming the model file, the JSON pointer in it
// ("" for the file as a whole) and what is wrong; then nothing of the file is kept.
class GltfReader {
public:
    GltfReader(const AssetLibrary& library, const ModelLimits& limits);

    // A .glb or .gltf file name, in any case.
    static bool IsModelFile(const std::filesystem::path& file);

    // key is the asset path ("models/track.glb"), file where it lies.
    std::vector<std::shared_ptr<const ModelMesh>> Read(const std::string& key, const std::filesystem::path& file) const;

private:
    // The JSON text of a .glb, after checking its header and chunk lengths.
    std::string JsonChunk(const std::string& key, const std::vector<unsigned char>& bytes) const;
    Json ParseDocument(const std::string& key, const std::string& text) const;
    void CheckDocument(const std::string& key, const Json& document) const;
    void CheckPrimitives(const std::string& key, const Json& document) const;
    void Parse(const std::string& key, const std::vector<unsigned char>& bytes, bool binary,
               tinygltf::Model& model) const;

    const AssetLibrary& library_;
    ModelLimits limits_;
};

}  // namespace platform
