#pragma once
// Reading the settings fields when a capture starts. A field whose text is not
// usable gives way to the stored value (the capture in memory), and the stored
// value is written back so the user sees what was used. Stored values are not
// tested again.

#include <cstdint>

#include "app/CaptureRecord.h"
#include "settings/SettingsColumn.h"

namespace krv31q {

// Any valid count, unchecked. When unusable, both count fields are rewritten:
// this reader's stored value and the other field's count (or its stored
// value when that field is unusable too).
uint32_t ReadPreTriggerCount(SettingsColumn& column, const CaptureParameters& stored);
uint32_t ReadPostTriggerCount(SettingsColumn& column, const CaptureParameters& stored);

// 1 to 65,536, or the stored value.
uint32_t ReadTriggerCount(SettingsColumn& column, const CaptureParameters& stored);

// Any finite value, or the stored value.
double ReadThreshold(SettingsColumn& column, const CaptureParameters& stored);

// 1 to 2,097,152, or the stored value.
uint32_t ReadSampleCount(SettingsColumn& column, const CaptureParameters& stored);

}  // namespace krv31q
