#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "settings/ClockTable.h"
#include "settings/FieldText.h"
#include "settings/ParseNumberText.h"
#include "settings/TimeText.h"

namespace krv31q {
namespace {

// Runs the number texts under a locale whose decimal separator is a comma, as
// a German or French desktop has. The build may generate such a locale into a
// private folder (KRV31Q_TEST_LOCPATH) when the system has none installed.
class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* current = std::setlocale(LC_ALL, nullptr);
        saved_ = current != nullptr ? current : "C";
        if (!SelectCommaLocale()) {
#ifdef KRV31Q_TEST_LOCPATH
            setenv("LOCPATH", KRV31Q_TEST_LOCPATH, 1);
            setLocPath_ = true;
            if (SelectCommaLocale()) {
                return;
            }
#endif
            GTEST_SKIP() << "no locale with a decimal comma is available";
        }
    }

    void TearDown() override
    {
        std::setlocale(LC_ALL, saved_.c_str());
        if (setLocPath_) {
            unsetenv("LOCPATH");
        }
    }

private:
    static bool SelectCommaLocale()
    {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
            if (std::setlocale(LC_ALL, name) != nullptr && std::localeconv()->decimal_point[0] == ',') {
                return true;
            }
        }
        return false;
    }

    std::string saved_;
    bool setLocPath_ = false;
};

TEST_F(CommaLocale, ParsingStillUsesTheFullStop)
{
    double value = 0.0;
    EXPECT_TRUE(ParseDecimalText("1.5", value));
    EXPECT_EQ(value, 1.5);
    EXPECT_TRUE(ParseDecimalText("-.25e1", value));
    EXPECT_EQ(value, -2.5);
    EXPECT_FALSE(ParseDecimalText("1,5", value));
    uint32_t count = 0;
    EXPECT_TRUE(ParseUnsignedText("2097152", count));
    EXPECT_EQ(count, 2097152u);
}

TEST_F(CommaLocale, TextsStillUseTheFullStop)
{
    EXPECT_EQ(FormatVoltsText(-1.5), "-1.50000");
    EXPECT_EQ(FormatClockFrequency(33), "606.0606kHz");
    EXPECT_EQ(FormatTotalTime(10, 3), "1.5 uS");
    EXPECT_EQ(FormatCountText(1234567), "1234567");
}

}  // namespace
}  // namespace krv31q
