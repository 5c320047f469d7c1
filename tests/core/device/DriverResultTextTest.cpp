/*
 * Checks that DriverResultText gives codes 0 through 7 their own texts, and that every other code,
 * including -1 and both int32 limits, gets the text also used for 8.
 */
#include "device/DriverResultText.h"

#include <gtest/gtest.h>

namespace krv31q {
namespace {

TEST(DriverResultText, MapsEveryCode)
{
    const struct {
        int32_t code;
        const char* text;
    } cases[] = {
        {0, "正常終了しました"},
        {1, "デバイスＩＤが無効です"},
        {2, "デバイスが見つかりません"},
        {3, "デバイスをオープンできません"},
        {4, "その他のエラーが発生しました"},
        {5, "通信エラーが発生しました"},
        {6, "パラメータが無効です"},
        {7, "メモリエラーが発生しました"},
        {8, "未定義のエラーが発生しました"},
        {-1, "未定義のエラーが発生しました"},
        {INT32_MIN, "未定義のエラーが発生しました"},
        {INT32_MAX, "未定義のエラーが発生しました"},
    };
    for (const auto& c : cases) {
        // The message starts out non-empty, so the equality check shows that the old text is
        // replaced rather than appended to.
        std::string message = "previous";
        DriverResultText(c.code, message);
        EXPECT_EQ(message, c.text) << "code " << c.code;
    }
}

}  // namespace
}  // namespace krv31q
