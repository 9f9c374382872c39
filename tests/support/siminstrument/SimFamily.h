#pragma once

#include "tests/support/siminstrument/SimModel.h"
#include "tests/support/siminstrument/SimPort.h"

namespace TestSupport::Sim {

// What every protocol family of the simulated instrument works with: the port it answers
// through (with the fault that applies to the request at hand) and the instrument's model.
struct SFamilyContext {
    CSimPort& port;
    SModel& model;
};

} // namespace TestSupport::Sim
