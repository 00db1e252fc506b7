// The timing answers of the time mark (0x53), the time-scale shifts (0x74) and the time and
// frequency parameters (0x72). Parsing and texts are plain functions; InstallTimeScaleAnswers
// registers the handlers that write the three dialogs, visible or not.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

#include "core/Float80.h"
#include "decoder/FrameView.h"

namespace zc {

class BinrDecoder;
class Packet1E_74Form;
class Packet1F_72Form;
class Packet25_53Form;

struct TimeMarkAnswer {
    Float80 time; // ms
    int16_t week = 0;
    float oscillatorDeviation = 0;
    uint8_t flags = 0; // bit 0: a solution exists
};
TimeMarkAnswer ParseTimeMark(const FrameView& d);

// Rows 1 to 4 of the time-mark grid. A text that is absent (a value that is not finite) leaves
// its cell as it is.
struct TimeMarkTexts {
    std::optional<QString> time, deviation;
    QString week, solution;
};
TimeMarkTexts FormatTimeMark(const TimeMarkAnswer& a);

struct TimeScaleShiftAnswer {
    std::array<Float80, 5> shifts; // ms
    uint8_t validity = 0;          // bits 0 to 3
};
TimeScaleShiftAnswer ParseTimeScaleShift(const FrameView& d);

// Rows 1 to 5 (the shifts) and 6 to 9 (validity of GPS time, GLONASS time, UTC, UTC(SU)).
struct TimeScaleShiftTexts {
    std::array<std::optional<QString>, 5> shifts;
    std::array<QString, 4> validity;
};
TimeScaleShiftTexts FormatTimeScaleShift(const TimeScaleShiftAnswer& a, bool english);

struct TimeFrequencyAnswer {
    Float80 timeOfWeek; // ms
    int16_t week = 0;
    uint8_t ppsTimeScale = 0; // a time-scale code
    double frequencyShift = 0;
    double ppsOffset = 0; // ns
    uint16_t leapSeconds = 0;
};
TimeFrequencyAnswer ParseTimeFrequency(const FrameView& d);

// Rows 1 to 6; the scale is absent for a code without a name, and the frequency shift is shown
// times 1000.
struct TimeFrequencyTexts {
    std::optional<QString> timeOfWeek, scale, frequencyShift, ppsOffset;
    QString week, leapSeconds;
};
TimeFrequencyTexts FormatTimeFrequency(const TimeFrequencyAnswer& a);

struct TimeScaleDialogs {
    Packet25_53Form& timeMark;
    Packet1E_74Form& shifts;
    Packet1F_72Form& timeFrequency;
};
void InstallTimeScaleAnswers(BinrDecoder& decoder, const TimeScaleDialogs& dialogs);

} // namespace zc
