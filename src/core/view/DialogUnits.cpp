/*
 * Converts dialog units to pixels with a rounding, clamping MulDiv, so control rectangles can be
 * placed without a dialog font. MapDialogRect maps each edge on its own, and its sums are clamped
 * before mapping.
 */
#include "view/DialogUnits.h"

#include <limits>

namespace krv31q {

int32_t MulDiv(int32_t a, int32_t b, int32_t c)
{
    if (c == 0) {
        return -1;
    }
    const int64_t product = int64_t{a} * int64_t{b};
    const bool negative = (product < 0) != (c < 0);
    // Rounding is done on magnitudes, with the sign applied afterwards, so halves move away from
    // zero on both sides.
    const uint64_t num = product < 0 ? 0 - static_cast<uint64_t>(product) : static_cast<uint64_t>(product);
    const uint64_t den = c < 0 ? 0 - static_cast<uint64_t>(int64_t{c}) : static_cast<uint64_t>(c);
    // Half away from zero on the magnitude: floor((2n + d) / 2d).
    const uint64_t magnitude = (2 * num + den) / (2 * den);
    constexpr uint64_t maxPositive = std::numeric_limits<int32_t>::max();
    if (negative) {
        // A negative result can reach one further than a positive one, down to the int32 minimum
        // itself.
        return magnitude > maxPositive + 1 ? std::numeric_limits<int32_t>::min()
                                           : static_cast<int32_t>(-static_cast<int64_t>(magnitude));
    }
    return magnitude > maxPositive ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(magnitude);
}

int32_t MapDialogUnitsX(int32_t units)
{
    // Units times 1.5, rounded: 1 unit gives 2 pixels, 3 units give 5 (4.5 rounded up).
    return MulDiv(units, 6, 4);
}

int32_t MapDialogUnitsY(int32_t units)
{
    return MulDiv(units, 12, 8);
}

Rect MapDialogRect(int32_t x, int32_t y, int32_t w, int32_t h)
{
    // Sums in 64 bits, then clamped, so that extreme inputs cannot overflow.
    auto sum = [](int32_t p, int32_t q) {
        const int64_t s = int64_t{p} + int64_t{q};
        if (s > std::numeric_limits<int32_t>::max()) {
            return std::numeric_limits<int32_t>::max();
        }
        if (s < std::numeric_limits<int32_t>::min()) {
            return std::numeric_limits<int32_t>::min();
        }
        return static_cast<int32_t>(s);
    };
    // Right and bottom are mapped from the far edge, not from w and h, so that neighbouring
    // controls share the rounding of their common edge.
    return Rect{MapDialogUnitsX(x), MapDialogUnitsY(y), MapDialogUnitsX(sum(x, w)), MapDialogUnitsY(sum(y, h))};
}

}  // namespace krv31q
