#pragma once

namespace platform {

// One way a car can drive: a street lane between two junctions, or a turn across one. Indices point
// into the arrays of its LaneGraph.
struct TrafficLane {
    int firstPoint = 0;
    int pointCount = 0;
    float length = 0.0f;
    int firstNext = 0;
    int nextCount = 0;
    // A turn: the junction it crosses; a street lane: -1.
    int junction = -1;
    // A street lane: the junction at its end (-1 when it ends nowhere), its signal group there and
    // whether it gives way to the other streets.
    int endJunction = -1;
    int signalGroup = 0;
    bool yields = false;
    // A turn: its place among its junction's turns.
    int turnIndex = -1;
};

}  // namespace platform
