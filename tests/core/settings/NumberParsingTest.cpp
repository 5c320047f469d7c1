/*
 * Tests the text checks and parsers behind numeric settings fields. The character helpers locate
 * and count characters, HasOnlyNumberChars and IsNumberText decide under a minus flag and a point
 * flag whether a text is allowed, and NormalizeDecimalText completes short point forms.
 * ParseUnsignedText and ParseDecimalText turn text into uint32_t or double. The Unsigned and
 * Decimal helpers wrap them in std::optional, so one table row states both acceptance and value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "settings/NumberText.h"
#include "settings/ParseNumberText.h"

namespace krv31q {
namespace {

TEST(TextChecks, FindCountAndCharsAfterLast)
{
    // The index starts at 99, so a result of 1 shows the position of the first '-' is reported,
    // not the last.
    std::size_t index = 99;
    EXPECT_TRUE(FindChar("1-2-3", '-', index));
    EXPECT_EQ(index, 1u);
    EXPECT_FALSE(FindChar("123", '-', index));
    EXPECT_FALSE(FindChar("", '-', index));

    EXPECT_EQ(CountChar("1.2.3.", '.'), 3u);
    EXPECT_EQ(CountChar("", '.'), 0u);

    // CharsAfterLast counts the characters after the final '.', so "1.2.34" gives 2 and a trailing
    // point gives 0. With no point it returns false.
    std::size_t count = 99;
    EXPECT_TRUE(CharsAfterLast("1.2.34", '.', count));
    EXPECT_EQ(count, 2u);
    EXPECT_TRUE(CharsAfterLast("12.", '.', count));
    EXPECT_EQ(count, 0u);
    EXPECT_FALSE(CharsAfterLast("12", '.', count));
    EXPECT_FALSE(CharsAfterLast("", '.', count));
}

TEST(TextChecks, CharacterSetFollowsTheFlags)
{
    EXPECT_TRUE(HasOnlyNumberChars("", false, false));
    EXPECT_TRUE(HasOnlyNumberChars("0123456789", false, false));
    // The first flag allows '-' and the second allows '.'. Only the character set is checked, so
    // "--.." passes while a letter or an embedded NUL fails.
    EXPECT_FALSE(HasOnlyNumberChars("-1", false, true));
    EXPECT_TRUE(HasOnlyNumberChars("-1", true, false));
    EXPECT_FALSE(HasOnlyNumberChars("1.5", true, false));
    EXPECT_TRUE(HasOnlyNumberChars("--..", true, true));
    EXPECT_FALSE(HasOnlyNumberChars("1e3", true, true));
    EXPECT_FALSE(HasOnlyNumberChars(std::string("1\0", 2), true, true));
}

TEST(TextChecks, NumberSyntax)
{
    struct Case {
        const char* text;
        bool minus;
        bool point;
        bool valid;
    };
    // Unlike the plain character check, IsNumberText needs a digit on both sides of a point and
    // allows a single leading minus, so ".5", "5." and "-.5" are refused while "-0.5" passes.
    const Case cases[] = {
        {"", true, true, false},      {"7", false, false, true},   {"-7", false, false, false},
        {"-7", true, false, true},    {"-", true, true, false},    {"--7", true, false, false},
        {"7-", true, false, false},   {"1.5", true, true, true},   {"1.5", true, false, false},
        {".5", true, true, false},    {"5.", true, true, false},   {"-.5", true, true, false},
        {"-0.5", true, true, true},   {"1.2.3", true, true, false}, {".", true, true, false},
        {"-", true, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsNumberText(c.text, c.minus, c.point), c.valid)
            << '"' << c.text << "\" minus=" << c.minus << " point=" << c.point;
    }
}

TEST(TextChecks, NormalizeCompletesShortPointForms)
{
    // A point with no digit before it gets a "0" inserted, and one with no digit after it gets a
    // "0" appended. ".." becomes "0..0", so the leading and trailing points are completed
    // independently.
    const std::pair<const char*, const char*> cases[] = {
        {"12.", "12.0"}, {".5", "0.5"},   {"-.5", "-0.5"}, {".", "0.0"}, {"-.", "-0.0"},
        {"5", "5"},      {"", ""},        {"-", "-"},      {"..", "0..0"}, {"-5.", "-5.0"},
    };
    for (const auto& [input, expected] : cases) {
        std::string text = input;
        NormalizeDecimalText(text);
        EXPECT_EQ(text, expected) << '"' << input << '"';
    }
}

// Returns the parsed value, or nullopt when ParseUnsignedText refuses the text.
std::optional<uint32_t> Unsigned(const std::string& text)
{
    uint32_t value = 0;
    if (!ParseUnsignedText(text, value)) {
        return std::nullopt;
    }
    return value;
}

TEST(ParseUnsigned, AcceptsPlainDigitsBelowTheOverflowMark)
{
    // Leading zeros are allowed at any length. The largest accepted value is 4294967294, one below
    // the uint32_t maximum.
    const std::pair<const char*, uint32_t> cases[] = {
        {"0", 0u},
        {"007", 7u},
        {"4294967294", 4294967294u},
        {"00000000000000000000004294967294", 4294967294u},
        {"2097152", 2097152u},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(Unsigned(text), std::optional<uint32_t>(value)) << '"' << text << '"';
    }
}

TEST(ParseUnsigned, RejectsEverythingElse)
{
    // 4294967295 and anything larger are refused. So is any text with a sign, space, separator,
    // point, letter, hex prefix, non-ASCII digit, embedded NUL or newline.
    const std::string cases[] = {
        "",       "4294967295", "4294967296", "99999999999", "18446744073709551617",
        "+5",     "-5",         " 5",         "5 ",          "1,000",
        "5.",     ".5",         "5.0",        "12a",         "\xEF\xBC\x95",  // full-width 5
        "0x10",   std::string("5\0", 2),    "5\n",
    };
    for (const std::string& text : cases) {
        EXPECT_EQ(Unsigned(text), std::nullopt) << '"' << text << '"';
    }
}

TEST(ParseUnsigned, LeavesTheValueAloneOnRejection)
{
    // Starting at 1234 shows that a refused parse does not write the output.
    uint32_t value = 1234;
    EXPECT_FALSE(ParseUnsignedText("4294967295", value));
    EXPECT_EQ(value, 1234u);
}

std::optional<double> Decimal(const std::string& text)
{
    double value = 0.0;
    if (!ParseDecimalText(text, value)) {
        return std::nullopt;
    }
    return value;
}

TEST(ParseDecimal, AcceptedTextsAndTheirValues)
{
    // Accepted forms are an optional leading minus, then digits with an optional point before,
    // after or alone, then an exponent marked by e, E, d or D whose sign may only be minus.
    // Exponents far below the range underflow to zero and subnormals are kept. The mantissa's
    // leading zeros count toward the magnitude, so "0.001E310" is 1e307 rather than an overflow.
    const std::pair<const char*, double> cases[] = {
        {"5", 5.0},       {"-5", -5.0},      {"5.", 5.0},        {".5", 0.5},         {"-.5", -0.5},
        {"-5.", -5.0},    {"00.50", 0.5},    {".", 0.0},         {"1e3", 1000.0},     {"1E3", 1000.0},
        {"1d3", 1000.0},  {"1D3", 1000.0},   {"1E-3", 0.001},    {"1d-3", 0.001},     {"2.5d2", 250.0},
        {"5.E1", 50.0},   {".e2", 0.0},      {"1E-0", 1.0},      {"-2.5e-1", -0.25},  {"1E-400", 0.0},
        {"1E-99999999999999999999", 0.0},    {"0E99999999999999999999", 0.0},
        {"1000E-327", 0.0},                  // 1e-324 rounds to zero
        {"1E-310", 1e-310},                  // subnormal, kept
        {"1.7976931348623157E308", 1.7976931348623157e308},
        {"0.001E310", 1e307},                // leading zeros shift the magnitude
        {"100E-2", 1.0},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(Decimal(text), std::optional<double>(value)) << '"' << text << '"';
    }
}

TEST(ParseDecimal, ZeroKeepsTheSignOfTheMantissa)
{
    // Each text here is negative zero or underflows from a negative mantissa, so the result must
    // carry the sign bit. The positive texts in the next loop must not.
    for (const char* text : {"-0", "-.", "-0.0", "-0E5", "-1E-400", "-0.001e-400"}) {
        const std::optional<double> value = Decimal(text);
        ASSERT_TRUE(value.has_value()) << text;
        EXPECT_EQ(*value, 0.0) << text;
        EXPECT_TRUE(std::signbit(*value)) << text;
    }
    for (const char* text : {"0", ".", "1E-400"}) {
        const std::optional<double> value = Decimal(text);
        ASSERT_TRUE(value.has_value()) << text;
        EXPECT_FALSE(std::signbit(*value)) << text;
    }
}

TEST(ParseDecimal, RejectedTexts)
{
    // Refused are an empty text or bare minus, plus signs, spaces, commas, repeated points, a
    // misplaced minus, a plus exponent, missing mantissa or exponent digits, a fractional or
    // repeated exponent marker, and results beyond the double range. So are the words inf and nan,
    // hex, non-ASCII bytes and an embedded NUL.
    const std::string cases[] = {
        "",        "-",       "+1",      " 1",       "1 ",       "1,5",      "1.2.3",    "..",
        ".5.",     "--1",     "1-",      "1E+3",     "E5",       "1E",       "1E-",      "1e0.5",
        "1E5E5",   "1D5E5",   "1ED3",    "1DE3",     "D",        "-E5",      "1E400",    "-1E400",
        "1.7976931348623159E308",        "0.01E311", "100E307",  "1E99999999999999999999",
        "inf",     "-inf",    "nan",     "0x10",     "1\xC3\xA9", "\xEF\xBC\x91", std::string("1\0", 2),
        "1e3x",    "1 e3",    "1E 3",    "1..",
    };
    for (const std::string& text : cases) {
        EXPECT_EQ(Decimal(text), std::nullopt) << '"' << text << '"';
    }
}

TEST(ParseDecimal, LeavesTheValueAloneOnRejection)
{
    // 1E400 overflows and is refused, and the output keeps its prior 12.5.
    double value = 12.5;
    EXPECT_FALSE(ParseDecimalText("1E400", value));
    EXPECT_EQ(value, 12.5);
}

}  // namespace
}  // namespace krv31q
