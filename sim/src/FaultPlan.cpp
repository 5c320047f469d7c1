/*
 * Keeps a call count for each entry point and checks every new call against the rules in their
 * given order.
 */
#include "FaultPlan.h"

#include <utility>

namespace krv31q::sim {

FaultPlan::FaultPlan(std::vector<CallFault> rules) : Rules(std::move(rules)) {}

std::optional<int32_t> FaultPlan::OnCall(EntryPoint entry)
{
    // Pre-increment numbers the first call 1, so "@3" matches the third call and "@3+" every call
    // from the third on.
    const int64_t call = ++Calls[static_cast<std::size_t>(entry)];
    for (const CallFault& rule : Rules) {
        if (rule.Entry == entry && (call == rule.Call || (rule.FromThenOn && call > rule.Call)))
            return rule.Code;
    }
    return std::nullopt;
}

}  // namespace krv31q::sim
