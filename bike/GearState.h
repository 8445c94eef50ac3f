#pragma once

namespace Kestrel {

// The gear last recorded by a shift: a change of the current gear against it is a shift.
struct GearState {
    int recorded = 0;
};

}  // namespace Kestrel
