#pragma once
// Byte-level checks on number texts typed into the settings fields. Only the
// ASCII digits, '-', '.', and the exponent letters mean anything; every other
// byte (including each byte of a multi-byte UTF-8 character) is foreign.

#include <cstddef>
#include <string>
#include <string_view>

namespace krv31q {

// True if every byte is a digit, or '-' / '.' where allowed. Empty passes.
bool HasOnlyNumberChars(std::string_view text, bool allowMinus, bool allowPoint);

// Index of the first `c`; false (and index npos) if there is none.
bool FindChar(std::string_view text, char c, std::size_t& index);

std::size_t CountChar(std::string_view text, char c);

// Number of bytes after the last `c` (0 when it is the last byte);
// false (and count 0) if `c` does not occur.
bool CharsAfterLast(std::string_view text, char c, std::size_t& count);

// True if the text is a plain decimal number: at least one digit, at most one
// leading minus, at most one point with a digit on each side.
bool IsNumberText(std::string_view text, bool allowMinus, bool allowPoint);

// Completes the short point forms so that they pass IsNumberText:
// "12." -> "12.0", ".5" -> "0.5", "-.5" -> "-0.5", "." -> "0.0", "-." -> "-0.0".
void NormalizeDecimalText(std::string& text);

}  // namespace krv31q
