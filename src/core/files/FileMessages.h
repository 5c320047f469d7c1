#pragma once
// The texts the file operations hand back to their caller (UTF-8).

namespace krv31q {

inline constexpr const char* FileDoneMessage = "正常終了しました";
inline constexpr const char* FileOpenErrorMessage = "ファイルオープンエラーです";
inline constexpr const char* FileWriteErrorMessage = "ファイル書き込みエラーです";
inline constexpr const char* FileReadErrorMessage = "ファイル読み込みエラーです";
inline constexpr const char* FileFormatErrorMessage = "ファイルフォーマットエラーです";

}  // namespace krv31q
