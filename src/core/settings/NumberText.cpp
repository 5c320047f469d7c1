/*
 * Byte-level syntax checks for number texts. IsNumberText combines the character, counting and
 * position helpers to accept plain decimals. NormalizeDecimalText expands the short point forms
 * beforehand so that they pass.
 */
#include "settings/NumberText.h"

namespace krv31q {

bool HasOnlyNumberChars(std::string_view text, bool allowMinus, bool allowPoint)
{
    for (char c : text) {
        // Each byte is tested on its own, so any non-ASCII byte fails.
        const bool ok = (c >= '0' && c <= '9') || (allowMinus && c == '-') || (allowPoint && c == '.');
        if (!ok) {
            return false;
        }
    }
    return true;
}

bool FindChar(std::string_view text, char c, std::size_t& index)
{
    // On a miss, `index` is set to npos as well as returning false.
    index = text.find(c);
    return index != std::string_view::npos;
}

std::size_t CountChar(std::string_view text, char c)
{
    std::size_t count = 0;
    for (char t : text) {
        if (t == c) {
            ++count;
        }
    }
    return count;
}

bool CharsAfterLast(std::string_view text, char c, std::size_t& count)
{
    const std::size_t last = text.rfind(c);
    if (last == std::string_view::npos) {
        count = 0;
        return false;
    }
    // Example: in "12.5" the last '.' is at 2, so the count is 4 − 1 − 2 = 1.
    count = text.size() - 1 - last;
    return true;
}

bool IsNumberText(std::string_view text, bool allowMinus, bool allowPoint)
{
    if (text.empty() || !HasOnlyNumberChars(text, allowMinus, allowPoint)) {
        return false;
    }
    const std::size_t minusCount = CountChar(text, '-');
    const std::size_t pointCount = CountChar(text, '.');
    if (allowMinus && minusCount != 0) {
        // A minus is accepted only once and only as the first byte.
        if (minusCount != 1 || text[0] != '-') {
            return false;
        }
    }
    if (allowPoint && pointCount != 0) {
        if (pointCount != 1) {
            return false;
        }
        const std::size_t point = text.find('.');
        // A point at the start or just after the minus has no digit before it.
        if (point == 0 || (minusCount != 0 && point == 1)) {
            return false;
        }
        std::size_t after = 0;
        CharsAfterLast(text, '.', after);
        // A point as the last byte has no digit after it.
        if (after == 0) {
            return false;
        }
    }
    // At least one digit besides the sign and the point.
    return text.size() > minusCount + pointCount;
}

void NormalizeDecimalText(std::string& text)
{
    if (text.empty()) {
        return;
    }
    // The trailing point is handled first so that "." becomes ".0" and then "0.0", and "-."
    // becomes "-.0" and then "-0.0".
    if (text.back() == '.') {
        text.push_back('0');
    }
    if (text.front() == '.') {
        text.insert(text.begin(), '0');
    } else if (text.size() >= 2 && text[0] == '-' && text[1] == '.') {
        text.insert(text.begin() + 1, '0');
    }
}

}  // namespace krv31q
