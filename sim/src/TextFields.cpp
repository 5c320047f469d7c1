/*
 * Parses the environment variable texts independently of the locale, with std::from_chars for the
 * numbers. Each number parser trims its field and lets one leading '+' through, because from_chars
 * rejects a '+'. Each parser writes its output only when the whole field parsed.
 */
#include "TextFields.h"

#include <charconv>
#include <cmath>

namespace krv31q::sim {

namespace {

constexpr std::string_view Blanks = " \t\r\n";

std::string_view WithoutPlus(std::string_view text)
{
    // Only a '+' followed by more text is dropped. "+" alone and "+-5" keep their sign and then
    // fail to parse.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    return text;
}

bool EndsWith(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(Blanks);
    // " a b\n" gives first 1 and last 3, so the result is "a b".
    return text.substr(first, last - first + 1);
}

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> fields;
    for (;;) {
        const auto at = text.find(separator);
        // substr with npos takes the rest, so "a,,b" gives "a", "", "b" and a trailing comma adds
        // a final empty field.
        fields.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return fields;
        text.remove_prefix(at + 1);
    }
}

bool ParseReal(std::string_view text, double& value)
{
    text = WithoutPlus(Trim(text));
    const char* end = text.data() + text.size();
    double parsed = 0.0;
    const auto [ptr, ec] = std::from_chars(text.data(), end, parsed);
    // from_chars stops at the first character that is not part of the number, so "5V" fails on ptr
    // != end. The isfinite test rejects "inf" and "nan".
    if (text.empty() || ec != std::errc{} || ptr != end || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

bool ParseInteger(std::string_view text, int64_t& value)
{
    text = WithoutPlus(Trim(text));
    const char* end = text.data() + text.size();
    int64_t parsed = 0;
    // A value outside the int64 range makes from_chars report an error, so it is refused rather
    // than wrapped.
    const auto [ptr, ec] = std::from_chars(text.data(), end, parsed);
    if (text.empty() || ec != std::errc{} || ptr != end)
        return false;
    value = parsed;
    return true;
}

bool ParseUnsigned(std::string_view text, uint64_t& value)
{
    text = WithoutPlus(Trim(text));
    const char* end = text.data() + text.size();
    uint64_t parsed = 0;
    // from_chars for an unsigned type does not take a '-', so "-1" fails.
    const auto [ptr, ec] = std::from_chars(text.data(), end, parsed);
    if (text.empty() || ec != std::errc{} || ptr != end)
        return false;
    value = parsed;
    return true;
}

bool ParseDuration(std::string_view text, double& nanoseconds)
{
    text = Trim(text);
    double scale = 1e9;
    // The two-letter suffixes are tested before "s" because each of them ends in 's'. "250ms"
    // becomes 2.5e8 ns, and a bare "2" is taken as seconds: 2e9 ns.
    if (EndsWith(text, "ms")) {
        scale = 1e6;
        text.remove_suffix(2);
    } else if (EndsWith(text, "us")) {
        scale = 1e3;
        text.remove_suffix(2);
    } else if (EndsWith(text, "ns")) {
        scale = 1.0;
        text.remove_suffix(2);
    } else if (EndsWith(text, "s")) {
        text.remove_suffix(1);
    }
    double value = 0.0;
    // Beyond 1e16 ns (about 116 days) a double no longer holds whole nanoseconds.
    if (!ParseReal(text, value) || value < 0.0 || value * scale > 1e16)
        return false;
    // Rounds half away from zero: "1.5ns" gives 2 ns.
    nanoseconds = std::round(value * scale);
    return true;
}

}  // namespace krv31q::sim
