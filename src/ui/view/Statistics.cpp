// The five summary readouts of the capture in memory.

#include "app/CtestDlg.h"
#include "view/Statistics.h"

namespace krv31q::ui {

void CtestDlg::ShowStatistics()
{
    double maximum = 0.0;
    double minimum = 0.0;
    double mean = 0.0;
    double deviation = 0.0;
    if (!ComputeStatistics(Record.SampleBuffer.Data(), SampleCount(), maximum, minimum, mean, deviation))
        return;
    SetStatisticsTexts(StatisticsReadoutTexts(maximum, minimum, mean, deviation));
}

}  // namespace krv31q::ui
