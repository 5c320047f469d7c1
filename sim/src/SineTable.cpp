/*
 * Computes sin(2 pi x) from a table of sines and cosines at 1024 steps, built on first use. A
 * short series for the remaining angle is combined with the table through sin(a + b) = sin a cos b
 * + cos a sin b.
 */
#include "SineTable.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace krv31q::sim {

namespace {

constexpr std::size_t Points = 1024;
constexpr double StepAngle = 2.0 * std::numbers::pi / Points;

struct Table {
    // Points + 1 entries, so k = Points still indexes in range when the phase rounds to 1.
    std::array<double, Points + 1> Sin;
    std::array<double, Points + 1> Cos;
};

const Table& Points1024()
{
    static const Table table = [] {
        Table t{};
        for (std::size_t k = 0; k <= Points; ++k) {
            t.Sin[k] = std::sin(static_cast<double>(k) * StepAngle);
            t.Cos[k] = std::cos(static_cast<double>(k) * StepAngle);
        }
        return t;
    }();
    return table;
}

}  // namespace

double SineOfPhase(double phase)
{
    const Table& table = Points1024();
    // Phase 0.3 gives scaled 307.2, table index 307 and a rest of 0.2 * StepAngle.
    const double scaled = phase * Points;
    const auto k = static_cast<std::size_t>(scaled);  // floor; Points when phase rounds to 1
    const double whole = static_cast<double>(k);
    // The rest is below 2 pi / 1024, where these series are exact to double precision.
    const double d = (scaled - whole) * StepAngle;
    const double d2 = d * d;
    // Horner forms of d - d^3/6 + d^5/120 and 1 - d^2/2 + d^4/24 - d^6/720.
    const double sinD = d * (1.0 - d2 / 6.0 * (1.0 - d2 / 20.0));
    const double cosD = 1.0 - d2 / 2.0 * (1.0 - d2 / 12.0 * (1.0 - d2 / 30.0));
    return table.Sin[k] * cosD + table.Cos[k] * sinD;
}

}  // namespace krv31q::sim
