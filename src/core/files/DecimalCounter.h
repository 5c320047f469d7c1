#pragma once
// The decimal text of a 64-bit integer that counts up by one. The CSV export numbers
// its lines consecutively, so keeping the number as text turns each line's conversion
// into a step of its last digit.

#include <charconv>
#include <cstdint>
#include <cstring>

namespace krv31q {

class DecimalCounter {
public:
    explicit DecimalCounter(int64_t start)
    {
        std::memset(Digits, '0', sizeof Digits);
        Negative = start < 0;
        // The magnitude of the most negative value still fits 64 unsigned bits.
        const uint64_t magnitude = Negative ? 0 - static_cast<uint64_t>(start) : static_cast<uint64_t>(start);
        Length = static_cast<int>(std::to_chars(Digits, Digits + sizeof Digits, magnitude).ptr - Digits);
    }

    // Writes the text at `out`, which must have room for TextMax bytes (some beyond the
    // text are overwritten), and returns the end of the text.
    char* Write(char* out) const
    {
        *out = '-';
        out += Negative;
        std::memcpy(out, Digits, sizeof Digits);
        return out + Length;
    }

    void Step()
    {
        int i = Length - 1;
        if (Negative) {  // the magnitude shrinks towards zero
            while (Digits[i] == '0') {
                Digits[i--] = '9';
            }
            --Digits[i];
            if (Digits[0] == '0') {
                if (Length == 1) {
                    Negative = false;  // reached 0
                } else {
                    std::memmove(Digits, Digits + 1, static_cast<std::size_t>(--Length));
                    Digits[Length] = '0';
                }
            }
        } else {
            while (i >= 0 && Digits[i] == '9') {
                Digits[i--] = '0';
            }
            if (i >= 0) {
                ++Digits[i];
            } else {
                std::memmove(Digits + 1, Digits, static_cast<std::size_t>(Length++));
                Digits[0] = '1';
            }
        }
    }

    static constexpr std::size_t TextMax = 1 + 20;

private:
    char Digits[20];  // the magnitude, first digit first; 2^64 has 20 digits
    int Length = 1;
    bool Negative = false;
};

}  // namespace krv31q
