// ParseUnsignedText must accept exactly the non-empty ASCII digit texts whose
// value is below 4,294,967,295, and yield that value.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "settings/ParseNumberText.h"

namespace {

bool IsDigitText(const std::string& text)
{
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    uint32_t value = 0;
    const bool accepted = krv31q::ParseUnsignedText(text, value);

    bool expected = false;
    unsigned long long reference = 0;
    if (IsDigitText(text)) {
        const std::size_t first = text.find_first_not_of('0');
        const std::string significant = first == std::string::npos ? "0" : text.substr(first);
        // Eleven significant digits or more are above the 32-bit range anyway.
        if (significant.size() <= 10) {
            reference = std::strtoull(significant.c_str(), nullptr, 10);
            expected = reference < 4294967295ull;
        }
    }
    if (accepted != expected || (accepted && value != reference)) {
        std::abort();
    }
    return 0;
}
