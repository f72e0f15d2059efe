#pragma once

namespace printout {

// Set when the wind-triangle window was left, so that the overview is
// rebuilt from a fresh computation.
struct WindTriangleState {
    bool returnFromWindTriangle = false;
};

}  // namespace printout
