#pragma once
#include "EntryPointNames.h"
#include "SimConfig.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace krv31q::sim {

// Counts the calls of each entry point and says which call is to fail with
// an injected result code (KRV31Q_SIM_FAULTS). The first matching rule wins.
class FaultPlan {
public:
    FaultPlan() = default;
    explicit FaultPlan(std::vector<CallFault> rules);

    // Counts this call; the code to return instead of doing the work, if any.
    std::optional<int32_t> OnCall(EntryPoint entry);

private:
    std::vector<CallFault> Rules;
    std::array<int64_t, EntryPointCount> Calls{};
};

}  // namespace krv31q::sim
