#pragma once

#include <memory>

#include "platform/core/Vector3.h"
#include "platform/mesh/MeshPrimitive.h"
#include "platform/mesh/ModelMesh.h"
#include "platform/reflect/ValueType.h"

namespace platform {

// What a "mesh" setting names: nothing, a generated shape with its measures (metres), or a mesh of a
// model file. Files write
//   null
//   { "primitive": "box", "size": [2, 1, 4] }       (box, ramp: size [x, y, z]; plane: size [x, z], subdivisions)
//   { "primitive": "cylinder", "radius": 0.3, "height": 0.1, "segments": 24 }   (capsule alike)
//   { "primitive": "sphere", "radius": 0.5, "segments": 24 }
//   { "primitive": "torus", "majorRadius": 0.3, "minorRadius": 0.08, "segments": 32, "sides": 12 }
//   "@models/track.glb#Ground"
// A shape reads only the measures it names; the others keep its defaults (Primitive()). A model's mesh
// comes in its own coordinates (the file's node placements are not applied) and wins over a shape when
// code sets both.
struct MeshSource {
    static constexpr ValueKind kValueKind = ValueKind::MeshSource;
    // Bounds on the counts a file may ask for, so a typing slip cannot ask for a billion triangles.
    static constexpr int kMaxSegments = 256;

    MeshPrimitive primitive = MeshPrimitive::None;
    Vector3 size{1, 1, 1};
    float radius = 0.5f;
    float height = 1.0f;
    float majorRadius = 0.5f;
    float minorRadius = 0.2f;
    int segments = 24;     // around the axis (cylinder, capsule, sphere) or the ring (torus)
    int sides = 12;        // around a torus's tube
    int subdivisions = 1;  // cells along each side of a plane
    // A model file's mesh, shared by every source that names it.
    std::shared_ptr<const ModelMesh> model;

    // That shape with its default measures.
    static MeshSource Primitive(MeshPrimitive shape);
    static MeshSource Model(std::shared_ptr<const ModelMesh> mesh);

    bool empty() const { return primitive == MeshPrimitive::None && !model; }
    bool operator==(const MeshSource&) const = default;
};

}  // namespace platform
