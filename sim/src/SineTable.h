#pragma once

namespace krv31q::sim {

// sin(2 pi x) for a phase x in [0, 1), as a signal generator's phase-to-
// amplitude table does it: a table of 1024 points and the angle-sum formula
// for the small rest. Several times faster than std::sin and within a few
// units in the last place of it; the sample paths compute one per sample.
double SineOfPhase(double phase);

}  // namespace krv31q::sim
