#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include <tiny_gltf.h>

namespace platform {

// One accessor of a glTF model, checked before anything is read through it: of an allowed element
// type and component type, with every element inside its buffer view and the view inside its buffer.
class GltfAccessor {
public:
    // Throws LoadError (file, pointer: where the accessor is used) when the accessor is refused; wants
    // names what is allowed, for the message ("VEC3 of FLOAT").
    GltfAccessor(const tinygltf::Model& model, int index, std::initializer_list<int> types,
                 std::initializer_list<int> componentTypes, const char* wants, const std::string& file,
                 const std::string& pointer);

    std::size_t count() const { return count_; }
    int components() const { return components_; }
    // Component c of element i; integer components scale to 0..1 (the normalised colours and uvs).
    float Float(std::size_t i, int c) const;
    std::uint32_t Index(std::size_t i) const;

private:
    [[noreturn]] void Refuse(const std::string& message) const;
    void CheckRange(const tinygltf::Model& model, const tinygltf::Accessor& accessor);
    const unsigned char* At(std::size_t i, int c) const {
        return data_ + i * stride_ + std::size_t(c) * componentSize_;
    }

    std::string file_;
    std::string pointer_;
    int index_;
    const unsigned char* data_ = nullptr;
    std::size_t count_ = 0;
    std::size_t stride_ = 0;
    std::size_t componentSize_ = 0;
    int componentType_ = 0;
    int components_ = 0;
};

}  // namespace platform
