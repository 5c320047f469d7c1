// Every text ParseDecimalText accepts must be made of number characters only
// and convert with strtod (C locale, D read as E) to the very same double,
// sign of zero included, and never to infinity.

#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "settings/ParseNumberText.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::setlocale(LC_ALL, "C");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    double value = 0.0;
    if (!krv31q::ParseDecimalText(text, value)) {
        return 0;
    }
    if (text.find_first_not_of("0123456789-.eEdD") != std::string::npos) {
        std::abort();
    }

    std::string reference;
    for (char c : text) {
        reference += (c == 'd' || c == 'D') ? 'E' : c;
    }
    // strtod needs a digit in the mantissa; a lone point stands for zero.
    const std::size_t marker = reference.find_first_of("eE");
    std::string mantissa = reference.substr(0, marker);
    if (mantissa == "." || mantissa == "-.") {
        mantissa += '0';
    }
    reference = mantissa + (marker == std::string::npos ? std::string{} : reference.substr(marker));

    char* end = nullptr;
    const double expected = std::strtod(reference.c_str(), &end);
    if (end != reference.c_str() + reference.size() || std::isinf(expected) || std::isinf(value) ||
        std::memcmp(&expected, &value, sizeof value) != 0) {
        std::abort();
    }
    return 0;
}
