#pragma once
#include <cstdint>
#include <string>

namespace krv31q {

// Sets `message` to the user-facing text of a driver result code.
void DriverResultText(int32_t code, std::string& message);

}  // namespace krv31q
