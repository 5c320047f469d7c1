#include "Signal.h"

#include "Converter.h"
#include "Noise.h"
#include "SineTable.h"

#include <algorithm>
#include <cmath>

namespace krv31q::sim {

namespace {

VoltRange Hull(VoltRange a, VoltRange b)
{
    return {std::min(a.Low, b.Low), std::max(a.High, b.High)};
}

VoltRange Level(double volts)
{
    return {volts, volts};
}

}  // namespace

Signal::Signal(const SignalSpec& spec) : Spec(spec) {}

double Signal::CleanAt(double timeNs) const
{
    // Only the fraction of the current period matters; taking it first keeps
    // the phase exact over long captures, and dividing last keeps half and
    // whole periods exact (1 kHz at 500,000 ns is 0.5).
    const double cycles = Spec.FrequencyHz * timeNs / 1e9;
    const double phase = cycles < 0x1.0p62 ? cycles - static_cast<double>(static_cast<int64_t>(cycles))
                                           : cycles - std::floor(cycles);
    switch (Spec.Shape) {
    case Waveform::Sine:
        return Spec.Offset + Spec.Amplitude * SineOfPhase(phase);
    case Waveform::Square:
        return phase < 0.5 ? Spec.Offset + Spec.Amplitude : Spec.Offset - Spec.Amplitude;
    case Waveform::Triangle: {
        // Same phase as the sine: rising through the offset at the start of each period.
        const double unit = phase < 0.25 ? 4.0 * phase : phase < 0.75 ? 2.0 - 4.0 * phase : 4.0 * phase - 4.0;
        return Spec.Offset + Spec.Amplitude * unit;
    }
    case Waveform::Dc:
        return Spec.Offset;
    case Waveform::Step:
        return timeNs >= Spec.AtNs ? Spec.High : Spec.Low;
    case Waveform::Pulse:
        return timeNs >= Spec.AtNs && timeNs < Spec.AtNs + Spec.WidthNs ? Spec.High : Spec.Low;
    }
    return Spec.Offset;
}

double Signal::ReadingAt(int64_t sample, double timeNs) const
{
    double volts = CleanAt(timeNs);
    if (Spec.Noise > 0.0)
        volts += Spec.Noise * NoiseUnit(Spec.Seed, sample);
    return Quantise(volts);
}

VoltRange Signal::CleanBoundsBetween(double fromNs, double toNs) const
{
    const double swing = std::abs(Spec.Amplitude);
    switch (Spec.Shape) {
    case Waveform::Sine:
    case Waveform::Square:
    case Waveform::Triangle:
        return {Spec.Offset - swing, Spec.Offset + swing};
    case Waveform::Dc:
        return Level(Spec.Offset);
    case Waveform::Step:
        if (toNs < Spec.AtNs)
            return Level(Spec.Low);
        if (fromNs >= Spec.AtNs)
            return Level(Spec.High);
        return Hull(Level(Spec.Low), Level(Spec.High));
    case Waveform::Pulse: {
        const double endNs = Spec.AtNs + Spec.WidthNs;
        if (toNs < Spec.AtNs || fromNs >= endNs)
            return Level(Spec.Low);
        if (fromNs >= Spec.AtNs && toNs < endNs)
            return Level(Spec.High);
        return Hull(Level(Spec.Low), Level(Spec.High));
    }
    }
    return {-ConverterFullScale, ConverterFullScale};
}

VoltRange Signal::ReadingBoundsBetween(double fromNs, double toNs) const
{
    const VoltRange clean = CleanBoundsBetween(fromNs, toNs);
    // A margin of a micro-volt absorbs rounding in the sums; the converter's
    // rounding is monotonic, so quantising the ends bounds every reading.
    const double spread = Spec.Noise + 1e-6;
    return {Quantise(clean.Low - spread), Quantise(clean.High + spread)};
}

}  // namespace krv31q::sim
