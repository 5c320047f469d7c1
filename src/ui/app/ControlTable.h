#pragma once
// The controls of the main window, in template order (which is the tab order).

#include <cstddef>

namespace krv31q::ui {

enum ControlId : int {
    IdNone = -1,
    IdSave = 1000,
    IdSampleCount = 1001,
    IdDeviceList = 1002,
    IdPlotFrame = 1003,
    IdStart = 1004,
    IdStop = 1005,
    IdTriggerType = 1006,
    IdTriggerCount = 1007,
    IdPreTriggerCount = 1008,
    IdOpen = 1009,
    IdThreshold = 1010,
    IdSearch = 1011,
    IdCsvSave = 1012,
    IdZoomNormal = 1013,
    IdSampleCountSpin = 1014,
    IdZoomIn = 1015,
    IdProgress = 1016,
    IdZoomOut = 1017,
    IdSamplingClock = 1018,
    IdPostTriggerCount = 1019,
    IdTotalTime = 1020,
    IdDeviceGroup = 1021,
    IdSettingsGroup = 1022,
    IdSummaryGroup = 1023,
    IdStatus0 = 1024,
    IdStatus1 = 1025,
    IdStatus2 = 1026,
    IdStatus3 = 1027,
    IdStatus4 = 1028,
    IdStatus5 = 1029,
    IdFileGroup = 1030,
    IdStatusBox = 1031,
    IdCursorGroup = 1032,
    IdStatus6 = 1033,
    IdTriggerCountSpin = 1034,
    IdPreTriggerCountSpin = 1035,
    IdPostTriggerCountSpin = 1036,
    IdStatus7 = 1037,
};

enum class ControlKind {
    IconButton,
    DropDownList,
    Edit,        // free text (the threshold)
    DigitsEdit,  // refuses typed non-digits
    ReadOnlyEdit,
    Spin,
    HiddenFrame,
    Label,
    ProgressBar,
    Readout,
};

struct ControlSpec {
    int id;
    ControlKind kind;
    const char* text;  // button name, label text or readout placeholder
    int x, y, w, h;    // dialog units
    const char* accessibleName;
};

extern const ControlSpec MainControls[];
extern const std::size_t MainControlCount;

// Dialog size in dialog units.
inline constexpr int MainDialogWidthDu = 671;
inline constexpr int MainDialogHeightDu = 422;

}  // namespace krv31q::ui
