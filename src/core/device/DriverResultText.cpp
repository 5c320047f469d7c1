/*
 * Maps a driver result code to its message: codes 0 to 7 each have their own text, and any other
 * code gets one shared default.
 */
#include "device/DriverResultText.h"

namespace krv31q {

void DriverResultText(int32_t code, std::string& message)
{
    switch (code) {
    case 0: message = "正常終了しました"; break;
    case 1: message = "デバイスＩＤが無効です"; break;
    case 2: message = "デバイスが見つかりません"; break;
    case 3: message = "デバイスをオープンできません"; break;
    case 4: message = "その他のエラーが発生しました"; break;
    case 5: message = "通信エラーが発生しました"; break;
    case 6: message = "パラメータが無効です"; break;
    case 7: message = "メモリエラーが発生しました"; break;
    default: message = "未定義のエラーが発生しました"; break;
    }
}

}  // namespace krv31q
