#pragma once
#include "SimConfig.h"

#include <cstdio>

namespace krv31q::sim {

// Reads the KRV31Q_SIM_ variables. A variable that cannot be used as a whole
// is reported on `messages`, naming it and the default taken instead.
SimConfig ReadEnvironmentConfig(std::FILE* messages);

}  // namespace krv31q::sim
