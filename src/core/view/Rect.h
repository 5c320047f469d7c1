#pragma once
#include <cstdint>

namespace krv31q {

// A pixel rectangle in client coordinates, in the window system's order.
// Whether right and bottom are one past the last pixel or the last pixel
// itself depends on the rectangle: each field that holds one says which.
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool operator==(const Rect&) const = default;
};

}  // namespace krv31q
