/*
 * Checks one accessor of a loaded glTF model completely in the constructor, then reads its
 * elements as floats or indexes. Any mismatch in kind, layout or range throws a LoadError, so an
 * object that exists has passed the checks. It keeps a pointer into the model's buffer and copies
 * no data, so the model must outlive it unchanged.
 */
#include "platform/data/GltfAccessor.h"

#include <algorithm>
#include <cstring>

#include "platform/data/FileErrors.h"

namespace platform {

namespace {

// Bytes in one component; 0 for a component type not listed.
std::size_t ComponentSize(int componentType) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
        case TINYGLTF_COMPONENT_TYPE_INT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
        default: return 0;
    }
}

// Components in one element. Matrix types give 0, as they are not read here.
int ComponentCount(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR: return 1;
        case TINYGLTF_TYPE_VEC2: return 2;
        case TINYGLTF_TYPE_VEC3: return 3;
        case TINYGLTF_TYPE_VEC4: return 4;
        default: return 0;
    }
}

bool OneOf(int value, std::initializer_list<int> allowed) {
    return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}

// Copies the bytes because an offset from the file need not be aligned for T, and a cast pointer
// would then be undefined behaviour.
template <typename T> T Load(const unsigned char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

}  // namespace

// types and componentTypes list what the caller can use, and wants finishes the sentence "accessor
// 3 is not ..." when the accessor is something else.
GltfAccessor::GltfAccessor(const tinygltf::Model& model, int index, std::initializer_list<int> types,
                           std::initializer_list<int> componentTypes, const char* wants, const std::string& file,
                           const std::string& pointer)
    : file_(file), pointer_(pointer), index_(index) {
    // Refuse throws, so the lines after each check can rely on it; here it makes the indexing
    // below valid.
    if (index < 0 || std::size_t(index) >= model.accessors.size())
        Refuse("there is no accessor " + std::to_string(index));
    const tinygltf::Accessor& a = model.accessors[std::size_t(index)];
    if (a.sparse.isSparse) Refuse("accessor " + std::to_string(index) + " is sparse; sparse accessors are not read");
    if (!OneOf(a.type, types) || !OneOf(a.componentType, componentTypes))
        Refuse("accessor " + std::to_string(index) + " is not " + wants);
    componentType_ = a.componentType;
    componentSize_ = ComponentSize(a.componentType);
    components_ = ComponentCount(a.type);
    count_ = a.count;
    // Comes last because CheckRange works with the component size, component count and element
    // count set above.
    CheckRange(model, a);
}

void GltfAccessor::Refuse(const std::string& message) const { throw LoadError{file_, pointer_, message}; }

// Sizes come from the file: every sum is checked against what is left, so nothing can wrap around.
void GltfAccessor::CheckRange(const tinygltf::Model& model, const tinygltf::Accessor& a) {
    const std::string name = "accessor " + std::to_string(index_);
    if (a.bufferView < 0 || std::size_t(a.bufferView) >= model.bufferViews.size())
        Refuse(name + " has no buffer view; accessors without data are not read");
    const tinygltf::BufferView& view = model.bufferViews[std::size_t(a.bufferView)];
    if (view.buffer < 0 || std::size_t(view.buffer) >= model.buffers.size())
        Refuse(name + ": buffer view " + std::to_string(a.bufferView) + " names no buffer");
    const std::size_t bufferSize = model.buffers[std::size_t(view.buffer)].data.size();
    // The first test keeps the subtraction from going below zero. With a buffer of 100 bytes, an
    // offset of 90 and a length of 20, 20 is more than the 10 left and the view is refused.
    if (view.byteOffset > bufferSize || view.byteLength > bufferSize - view.byteOffset)
        Refuse(name + ": buffer view " + std::to_string(a.bufferView) + " reaches past the end of its buffer");
    const std::size_t element = componentSize_ * std::size_t(components_);
    // A stride of 0 means the elements are packed tightly, so three floats are 12 bytes apart.
    const std::size_t stride = view.byteStride ? view.byteStride : element;
    if (stride < element) Refuse(name + ": the byte stride of its buffer view is smaller than one element");
    stride_ = stride;
    // An empty accessor has no element to point at, and count_ - 1 below would wrap around to a
    // huge number.
    if (count_ == 0) return;
    const std::size_t room = view.byteLength;
    // The last element needs only its own size, not a full stride. With 100 bytes of room, offset
    // 4, element 12 and stride 16, (100 - 4 - 12) / 16 is 5, so up to 6 elements fit: the last
    // starts at 84 and ends at 96.
    const bool fits = a.byteOffset <= room && element <= room - a.byteOffset &&
                      (count_ - 1) <= (room - a.byteOffset - element) / stride;
    if (!fits) Refuse(name + " reads past the end of buffer view " + std::to_string(a.bufferView));
    data_ = model.buffers[std::size_t(view.buffer)].data.data() + view.byteOffset + a.byteOffset;
}

// Unsigned integers are scaled to 0 to 1, so a byte of 51 gives 0.2 and 255 gives 1. Other
// component types give 0, so the caller's componentTypes should admit only the three handled here.
float GltfAccessor::Float(std::size_t i, int c) const {
    const unsigned char* p = At(i, c);
    switch (componentType_) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return Load<float>(p);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return float(*p) / 255.0f;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return float(Load<std::uint16_t>(p)) / 65535.0f;
        default: return 0.0f;
    }
}

// Reads the first component of element i and widens it to 32 bits without scaling, so the three
// index widths look the same to the caller.
std::uint32_t GltfAccessor::Index(std::size_t i) const {
    const unsigned char* p = At(i, 0);
    switch (componentType_) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return *p;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return Load<std::uint16_t>(p);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return Load<std::uint32_t>(p);
        default: return 0;
    }
}

}  // namespace platform
