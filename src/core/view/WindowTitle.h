#pragma once
#include <string>
#include <string_view>

#include "app/CaptureRecord.h"

namespace krv31q {

// The main window's title for the capture in memory, for example
//   KRV31Q Viewer v1.0 [ Sampling: 1MHz, 10000 (2000/8000)  Trigger: Level-H, 1.50000V, 1 ]
// clockText and triggerText are the current texts of the Sampling Clock and
// Trigger Type lists; fileName is empty for a capture made by the program.
std::string BuildWindowTitle(std::string_view initialCaption, std::string_view fileName, std::string_view clockText,
                             std::string_view triggerText, const CaptureParameters& parameters);

}  // namespace krv31q
