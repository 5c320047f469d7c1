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

Signal::Signal(const SignalSettings& form) : Form(form) {}

double Signal::CleanAt(double timeNs) const
{
    // Only the fraction of the current period matters; taking it first keeps
    // the phase exact over long captures, and dividing last keeps half and
    // whole periods exact (1 kHz at 500,000 ns is 0.5).
    const double cycles = Form.FrequencyHz * timeNs / 1e9;
    const double phase = cycles < 0x1.0p62 ? cycles - static_cast<double>(static_cast<int64_t>(cycles))
                                           : cycles - std::floor(cycles);
    switch (Form.Shape) {
    case Waveform::Sine:
        return Form.Offset + Form.Amplitude * SineOfPhase(phase);
    case Waveform::Square:
        return phase < 0.5 ? Form.Offset + Form.Amplitude : Form.Offset - Form.Amplitude;
    case Waveform::Triangle: {
        // Same phase as the sine: rising through the offset at the start of each period.
        const double unit = phase < 0.25 ? 4.0 * phase : phase < 0.75 ? 2.0 - 4.0 * phase : 4.0 * phase - 4.0;
        return Form.Offset + Form.Amplitude * unit;
    }
    case Waveform::Dc:
        return Form.Offset;
    case Waveform::Step:
        return timeNs >= Form.AtNs ? Form.High : Form.Low;
    case Waveform::Pulse:
        return timeNs >= Form.AtNs && timeNs < Form.AtNs + Form.WidthNs ? Form.High : Form.Low;
    }
    return Form.Offset;
}

double Signal::ReadingAt(int64_t sample, double timeNs) const
{
    double volts = CleanAt(timeNs);
    if (Form.Noise > 0.0)
        volts += Form.Noise * NoiseUnit(Form.Seed, sample);
    return Quantise(volts);
}

VoltRange Signal::CleanBoundsBetween(double fromNs, double toNs) const
{
    const double swing = std::abs(Form.Amplitude);
    switch (Form.Shape) {
    case Waveform::Sine:
    case Waveform::Square:
    case Waveform::Triangle:
        return {Form.Offset - swing, Form.Offset + swing};
    case Waveform::Dc:
        return Level(Form.Offset);
    case Waveform::Step:
        if (toNs < Form.AtNs)
            return Level(Form.Low);
        if (fromNs >= Form.AtNs)
            return Level(Form.High);
        return Hull(Level(Form.Low), Level(Form.High));
    case Waveform::Pulse: {
        const double endNs = Form.AtNs + Form.WidthNs;
        if (toNs < Form.AtNs || fromNs >= endNs)
            return Level(Form.Low);
        if (fromNs >= Form.AtNs && toNs < endNs)
            return Level(Form.High);
        return Hull(Level(Form.Low), Level(Form.High));
    }
    }
    return {-ConverterFullScale, ConverterFullScale};
}

VoltRange Signal::ReadingBoundsBetween(double fromNs, double toNs) const
{
    const VoltRange clean = CleanBoundsBetween(fromNs, toNs);
    // A margin of a micro-volt absorbs rounding in the sums; the converter's
    // rounding is monotonic, so quantising the ends bounds every reading.
    const double spread = Form.Noise + 1e-6;
    return {Quantise(clean.Low - spread), Quantise(clean.High + spread)};
}

}  // namespace krv31q::sim
