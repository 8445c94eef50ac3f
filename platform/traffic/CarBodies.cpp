/*
 * Computes car meshes from two small tables per kind: the outer size and the heights, cabin and
 * axles inside it. Body, Trim and BrakeLights each build their own mesh from the same numbers, so
 * the parts fit when drawn at one transform. Changing a measure in one table or builder means
 * checking the others.
 */
#include "platform/traffic/CarBodies.h"

#include "platform/render/ColorMeshBuilder.h"
#include "platform/render/PrimitiveMeshes.h"

namespace platform {

Vector3 CarSize(CarKind kind) {
    switch (kind) {
        case CarKind::Hatchback: return {1.75f, 1.5f, 3.9f};
        case CarKind::Saloon: return {1.8f, 1.45f, 4.6f};
        case CarKind::Van: return {2.0f, 2.2f, 5.1f};
        case CarKind::Bus: return {2.5f, 3.1f, 11.0f};
    }
    // Reached only by a value outside the enum.
    return {1.8f, 1.5f, 4.0f};
}

namespace CarBodies {

namespace {

constexpr Color32 kGlass{38, 44, 56, 255};
constexpr Color32 kTyre{30, 30, 32, 255};
constexpr Color32 kTrim{70, 72, 76, 255};
constexpr Color32 kHeadlight{250, 246, 225, 255};
constexpr Color32 kTailDim{120, 24, 24, 255};

// Where the body's boxes sit: the lower body, the cabin with its windows, the roof.
struct Shape {
    // Measured from the road. roof repeats the height in CarSize and has to stay equal to it.
    float clearance, beltline, roof;  // heights
    float cabinLength, cabinOffset;   // along z, the offset of its middle
    float wheelRadius, axle;          // axle: distance of each axle from the middle
};

Shape ShapeOf(CarKind kind) {
    switch (kind) {
        case CarKind::Hatchback: return {0.28f, 0.92f, 1.5f, 2.3f, -0.35f, 0.31f, 1.25f};
        case CarKind::Saloon: return {0.28f, 0.9f, 1.45f, 2.4f, -0.15f, 0.32f, 1.45f};
        case CarKind::Van: return {0.32f, 1.15f, 2.2f, 4.1f, -0.45f, 0.34f, 1.7f};
        case CarKind::Bus: return {0.38f, 1.25f, 3.1f, 10.6f, 0.0f, 0.5f, 3.6f};
    }
    return {};
}

// Shared by Body and Trim so that glass and roof meet: a hatchback's glass runs from 0.92 to 1.5 -
// 0.12 = 1.38. The bus keeps a deeper panel above its windows.
float GlassTop(CarKind kind, const Shape& s) { return s.roof - (kind == CarKind::Bus ? 0.55f : 0.12f); }

const Mesh& Wheel() {
    // Built once, with diameter and length 1, so that Append's scale gives the real measures.
    static const Mesh wheel = PrimitiveMeshes::Cylinder(0.5f, 1.0f, 12);
    return wheel;
}

}  // namespace

Color32 Paint(int index) {
    static constexpr Color32 kPalette[kPaints] = {
        {214, 48, 49, 255},   {38, 110, 220, 255}, {250, 190, 30, 255}, {46, 170, 90, 255},
        {240, 240, 236, 255}, {250, 120, 40, 255}, {140, 70, 190, 255}, {40, 180, 200, 255},
    };
    // The second remainder brings negative indices into range: -1 gives -1 + 8 = 7, the last
    // colour; 8 gives 0.
    return kPalette[((index % kPaints) + kPaints) % kPaints];
}

std::shared_ptr<Mesh> Body(CarKind kind) {
    const Vector3 size = CarSize(kind);
    const Shape s = ShapeOf(kind);
    constexpr Color32 white{255, 255, 255, 255};
    ColorMeshBuilder b;
    // Lower body, and the roof over the cabin's glass band.
    b.Box({0, (s.clearance + s.beltline) * 0.5f, 0}, {size.x, s.beltline - s.clearance, size.z}, white);
    const float glassTop = GlassTop(kind, s);
    // 6 cm wider and 4 cm longer than the glass in Trim, so the roof overhangs it by 3 cm at each
    // side and 2 cm at each end.
    b.Box({0, (glassTop + s.roof) * 0.5f, s.cabinOffset}, {size.x - 0.06f, s.roof - glassTop, s.cabinLength + 0.04f},
          white, true);
    return b.Finish("CarBody");
}

std::shared_ptr<Mesh> Trim(CarKind kind) {
    const Vector3 size = CarSize(kind);
    const Shape s = ShapeOf(kind);
    const float halfL = size.z * 0.5f, halfW = size.x * 0.5f;
    ColorMeshBuilder b;
    b.Reserve(256, 512);
    // Only the sides are needed: the lower body and the roof cover the ends of the band.
    b.Sides({0, (s.beltline + GlassTop(kind, s)) * 0.5f, s.cabinOffset},
            {size.x - 0.12f, GlassTop(kind, s) - s.beltline, s.cabinLength}, kGlass);
    // Bumpers, lamps and a dark sill line that reads as the body's lower edge.
    b.Box({0, s.clearance + 0.12f, halfL + 0.04f}, {size.x - 0.1f, 0.2f, 0.1f}, kTrim);
    b.Box({0, s.clearance + 0.12f, -halfL - 0.04f}, {size.x - 0.1f, 0.2f, 0.1f}, kTrim);
    for (float side : {-1.0f, 1.0f}) {
        // The lamps reach 3 cm beyond the body's end, so their faces don't coincide with its panel
        // and flicker.
        b.Box({side * (halfW - 0.3f), s.beltline - 0.18f, halfL + 0.01f}, {0.34f, 0.14f, 0.04f}, kHeadlight);
        b.Box({side * (halfW - 0.25f), s.beltline - 0.16f, -halfL - 0.01f}, {0.3f, 0.16f, 0.04f}, kTailDim);
        b.Box({side * (halfW + 0.005f), s.clearance + 0.06f, 0}, {0.02f, 0.1f, size.z - 1.0f}, kTrim);
    }
    // Turns the cylinder's axis from y to x, across the car. In the scale below, the middle value
    // is therefore the tyre's width.
    const Quaternion roll = Quaternion::Euler(0, 0, 90);
    for (float side : {-1.0f, 1.0f})
        for (float axle : {-s.axle, s.axle}) {
            // Except on the bus, the rear axle sits 10 cm further back: a hatchback's go to 1.25
            // and -1.35.
            const float z = kind == CarKind::Bus ? axle : axle + (axle > 0 ? 0.0f : -0.1f);
            // Centred one radius up, the wheel touches the road; its outer face ends 2 cm inside
            // the body's side.
            b.Append(Wheel(), {side * (halfW - 0.14f), s.wheelRadius, z}, roll,
                     {s.wheelRadius * 2.0f, 0.24f, s.wheelRadius * 2.0f}, kTyre);
        }
    return b.Finish("CarTrim");
}

std::shared_ptr<Mesh> BrakeLights(CarKind kind) {
    const Vector3 size = CarSize(kind);
    const Shape s = ShapeOf(kind);
    ColorMeshBuilder b;
    // Same centres as the dim lamps in Trim, but 2 cm larger each way and 1.5 cm further out, so
    // the glowing lamps hide them completely.
    for (float side : {-1.0f, 1.0f})
        b.Box({side * (size.x * 0.5f - 0.25f), s.beltline - 0.16f, -size.z * 0.5f - 0.03f}, {0.32f, 0.18f, 0.03f},
              {255, 40, 30, 255});
    return b.Finish("BrakeLights");
}

}  // namespace CarBodies

}  // namespace platform
