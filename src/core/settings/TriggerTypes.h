#pragma once
// The Trigger Type list. The trigger type is the list index: 0 is an
// untriggered capture of "Sampling Count" samples; 1 to 6 capture pre- and
// post-trigger counts; only the level and slope types use the threshold.

#include <array>

namespace krv31q {

inline constexpr std::array<const char*, 7> TriggerTypeTexts = {
    "None", "Level-H", "Level-L", "Slope-Rising", "Slope-Falling", "Edge-On", "Edge-Off",
};

// Which settings fields are enabled for a trigger type (-1: no selection).
struct TriggerFieldStates {
    bool Threshold = false;
    bool TriggerCounts = false;  // trigger count, pre- and post-trigger counts with their spins
    bool SampleCount = false;    // sample count with its spin
};

inline constexpr bool UsesThreshold(int triggerType)
{
    return triggerType >= 1 && triggerType <= 4;
}

inline constexpr TriggerFieldStates FieldStatesFor(int triggerType)
{
    return {UsesThreshold(triggerType), triggerType != 0, triggerType == 0};
}

}  // namespace krv31q
