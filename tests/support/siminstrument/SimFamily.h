#pragma once

#include "tests/support/siminstrument/SimModel.h"
#include "tests/support/siminstrument/SimPort.h"

#include <cstdint>
#include <optional>

namespace TestSupport::Sim {

// What every protocol family of the simulated instrument works with: the port it answers
// through (with the fault that applies to the request at hand) and the instrument's model.
struct SFamilyContext {
    CSimPort& port;
    SModel& model;
};

// The result a fault forces on the answer to the request at hand, if any.
inline std::optional<uint32_t> ForcedResult(const CSimPort& port) {
    const auto& fault = port.Fault();
    if (fault && fault->kind == SFault::kResult)
        return fault->value;
    return std::nullopt;
}

} // namespace TestSupport::Sim
