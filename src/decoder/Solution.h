// The position solution answers 0x84 (last solution) and 0x85 (extrapolated position), which
// share one layout, and the heading and speed answer 0x41. Parsing and texts are plain functions;
// InstallSolutionAnswers registers the handlers that write the three dialogs.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "core/Float80.h"
#include "core/MainState.h"
#include "decoder/FrameView.h"
#include "decoder/StateVector.h"

namespace zc {

class BinrDecoder;
class ComPortModuleForm;
class Packet13_41Form;
class Packet37_8441Form;
class Packet38_85Form;

// 0x41: 12 data bytes.
struct HeadingSpeedAnswer {
    float heading = 0; // degrees
    float speed = 0;   // km/h
    int32_t time = 0;  // seconds of the GPS week
};
HeadingSpeedAnswer ParseHeadingSpeed(const FrameView& d);

struct HeadingSpeedTexts {
    std::optional<QString> heading, speed; // "%.5f", "%.3f"; none for a value that is not finite
    QString time;
};
HeadingSpeedTexts FormatHeadingSpeed(const HeadingSpeedAnswer& a);

// 0x84 and 0x85: 38 data bytes.
struct SolutionAnswer {
    double first = 0, second = 0, third = 0; // latitude, longitude (radians), height; or X, Y, Z
    Float80 time;                            // milliseconds
    float rms = 0;                           // metres
};
SolutionAnswer ParseSolution(const FrameView& d);

// Rows 1 to 5 of the dialog's grid; rows 4 and 5 keep the dialog's own titles.
struct SolutionTexts {
    PositionRows position;
    std::optional<QString> time; // "%.3Lf"
    std::optional<QString> rms;  // "%.2f"
};
// Uses the conversion scratch of `scratch` for the latitude and longitude texts.
SolutionTexts FormatSolution(const SolutionAnswer& a, bool english, SharedData& scratch);

struct SolutionForms {
    Packet13_41Form& headingSpeed;
    Packet37_8441Form& lastSolution;
    Packet38_85Form& extrapolated;
};
void InstallSolutionAnswers(BinrDecoder& decoder, ComPortModuleForm& main,
                            const SolutionForms& forms);

} // namespace zc
