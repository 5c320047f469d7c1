#pragma once
// Writing values into the settings fields ("%d" counts, "%.5f" volts).

#include <cstdint>

#include "settings/SettingsColumn.h"

namespace krv31q {

// Pre-trigger field first, then post-trigger field.
void ShowPrePostCounts(SettingsColumn& column, int64_t preTriggerCount, int64_t postTriggerCount);
void ShowTriggerCount(SettingsColumn& column, int64_t count);
void ShowThreshold(SettingsColumn& column, double volts);
void ShowSampleCount(SettingsColumn& column, int64_t count);

}  // namespace krv31q
