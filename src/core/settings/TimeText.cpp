/*
 * Builds exact time texts from nanosecond counts by inserting a decimal point into the digit
 * string, so no floating point or rounding is involved. UnitFor picks the unit from a duration,
 * ShiftPoint places the point three digits per unit step, and CaptureDuration supplies the
 * capture's total length in 128 bits. FormatTotalTime formats the total itself, while
 * FormatTimeInCaptureUnit formats any time in the unit that the total calls for.
 */
#include "settings/TimeText.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <system_error>
#include <utility>

#include "settings/NumberText.h"

namespace krv31q {

namespace {

// Durations of up to 2^31 × 50 ns × 2^32 samples exceed 64 bits.
__extension__ typedef __int128 WideInt;
__extension__ typedef unsigned __int128 WideUnsigned;

// UnitTexts and UnitShifts are indexed by the same unit number, so both must keep the same order.
constexpr std::array<const char*, 4> UnitTexts = {"nS", "uS", "mS", "S"};
constexpr std::array<int, 4> UnitShifts = {0, 3, 6, 9};

// Thresholds follow the unit sizes, so the number shown stays at 1 or more: 999 gives 0 (ns), 1500
// gives 1 (us), 5,000,000 gives 2 (ms).
int UnitFor(WideInt ns)
{
    if (ns < 1'000) {
        return 0;
    }
    if (ns < 1'000'000) {
        return 1;
    }
    if (ns < 1'000'000'000) {
        return 2;
    }
    return 3;
}

// Digits are built least significant first; the do loop makes a value of 0 give "0" and not an
// empty text.
std::string UnsignedDigits(WideUnsigned value)
{
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value != 0);
    return digits;
}

// Inserts a point `shift` digits from the right of a digit text, padding with
// leading zeros, then drops trailing fraction zeros and a bare point.
std::string ShiftPoint(std::string digits, int shift)
{
    const auto length = static_cast<std::ptrdiff_t>(digits.size());
    const std::ptrdiff_t wholeDigits = length - shift;
    // When the digits are no longer than the shift, zeros are padded so that exactly one zero
    // stands before the point: "5" with shift 3 becomes "0005", then "0.005".
    if (wholeDigits <= 0) {
        digits.insert(0, static_cast<std::size_t>(1 - wholeDigits), '0');
        digits.insert(1, 1, '.');
    } else {
        digits.insert(static_cast<std::size_t>(wholeDigits), 1, '.');
    }
    // This loop always stops at the point at the latest, so whole digits are never removed: "100."
    // keeps its zeros and loses only the point.
    while (digits.back() == '0') {
        digits.pop_back();
    }
    if (digits.back() == '.') {
        digits.pop_back();
    }
    return digits;
}

// The first cast widens the factor, so both multiplications happen in 128 bits and cannot
// overflow.
WideInt CaptureDuration(int32_t clockFactor, int64_t count)
{
    return static_cast<WideInt>(clockFactor) * 50 * count;
}

}  // namespace

bool Int64ToText(int64_t value, std::string& text)
{
    std::array<char, 24> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (error != std::errc{}) {
        text.clear();
        return false;
    }
    text.assign(buffer.data(), end);
    return true;
}

// The minus sign is taken off before ShiftPoint and put back after it, because the padding must go
// between the sign and the digits: -5 in unit 1 gives "-0.005".
bool FormatScaledNumber(int64_t value, int unit, std::string& text)
{
    text.clear();
    if (unit < 0 || unit >= static_cast<int>(UnitShifts.size())) {
        return false;
    }
    std::string digits;
    if (!Int64ToText(value, digits)) {
        return false;
    }
    std::size_t minus = 0;
    const bool negative = FindChar(digits, '-', minus);
    if (negative) {
        digits.erase(minus, 1);
    }
    text = ShiftPoint(std::move(digits), UnitShifts[static_cast<std::size_t>(unit)]);
    if (negative) {
        text.insert(text.begin(), '-');
    }
    return true;
}

// Example: factor 2 and 1000 samples are 100,000 ns, unit 1, giving "100 uS".
std::string FormatTotalTime(int32_t clockFactor, uint32_t count)
{
    if (clockFactor < 0) {
        return {};
    }
    const WideInt duration = CaptureDuration(clockFactor, count);
    const int unit = UnitFor(duration);
    const auto index = static_cast<std::size_t>(unit);
    return ShiftPoint(UnsignedDigits(static_cast<WideUnsigned>(duration)), UnitShifts[index]) + " " +
           UnitTexts[index];
}

std::string FormatTimeInCaptureUnit(int64_t ns, int32_t clockFactor, uint32_t sampleCount)
{
    // The unit comes from the whole capture, not from ns, so 2500 ns in a capture of 5,000,000 ns
    // gives "0.0025 mS".
    const int unit = UnitFor(CaptureDuration(clockFactor, static_cast<int32_t>(sampleCount)));
    std::string number;
    FormatScaledNumber(ns, unit, number);
    return number + " " + UnitTexts[static_cast<std::size_t>(unit)];
}

}  // namespace krv31q
