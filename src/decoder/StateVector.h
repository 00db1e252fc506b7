// The state vector answer 0x88 and the position entry answer 0x89, which share one layout:
// position, RMS error, GPS time of week and week, velocities. Parsing and texts are plain
// functions; InstallStateVectorAnswers registers the handlers that write the main window's
// summary and the two dialogs.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/Float80.h"
#include "core/MainState.h"
#include "decoder/FrameView.h"

namespace zc {

class BinrDecoder;
class ComPortModuleForm;
class Packet27_88Form;
class Packet32_89Form;

// The layout, from D[0]; a 0x89 answer carries its first 28, 40 or 64 bytes.
constexpr size_t kPtvPositionBytes = 28; // position and RMS
constexpr size_t kPtvTimeBytes = 40;     // ... time of week and week
constexpr size_t kPtvFullBytes = 64;     // ... velocities

struct PositionTimeVelocity {
    double first = 0, second = 0,
           third = 0; // latitude, longitude (radians), height (m); or X, Y, Z
    float rms = 0;
    Float80 timeOfWeek; // milliseconds
    int16_t week = 0;   // counted from the first week rollover
    double velocityLat = 0, velocityLon = 0, velocityAlt = 0;
};
// Reads the fields the view holds; the others stay zero.
PositionTimeVelocity ParsePositionTimeVelocity(const FrameView& d);

// Rectangular (X, Y, Z in metres) when the first value exceeds 100 in magnitude; exactly 100 is
// a latitude.
inline bool IsRectangular(double first) {
    return first > 100.0 || first < -100.0;
}

// Rows 1 to 3 of a position grid (0x84, 0x85, 0x88): the titles X, Y, Z with whole metres and
// the unit " m" / " м", or the latitude and longitude titles of the language with the angles; the
// third value "%.3lf" in both forms. A text that is absent (a value that is not finite) leaves
// its cell as it is.
struct PositionRows {
    bool rectangular = false;
    QString titles[3];
    std::optional<QString> position[2];
    std::optional<QString> third;
};
PositionRows FormatPositionRows(double first, double second, double third, bool english,
                                SharedData& scratch);

struct StateVectorAnswer {
    PositionTimeVelocity ptv;
    float frequencyDeviation = 0;
    uint8_t status = 0;
};
StateVectorAnswer ParseStateVector(const FrameView& d);

// What a 0x88 answer shows. A text that is absent (a value that is not finite) leaves its cells
// as they are.
struct StateVectorTexts {
    bool rectangular = false;
    QString titles[3];                         // dialog (0, 1..3) and main window (2, 0..2)
    std::optional<QString> position[2];        // dialog (1, 1..2), main (3, 0..1)
    std::optional<QString> height;             // dialog (1, 3), main (3, 2)
    std::optional<QString> rms;                // dialog (1, 4), main (1, 2)
    std::optional<QString> timeOfWeek;         // dialog (1, 5)
    QString week;                              // dialog (1, 6)
    std::optional<QString> velocities[3];      // dialog (1, 7..9), main (5, 0..2)
    std::optional<QString> frequencyDeviation; // dialog (1, 10)
    QString status;                            // dialog (1, 11)
    std::optional<QString> date, time;         // main (1, 0), (1, 1)
};
// Uses the conversion scratch of `scratch` (time of week, week, calendar, latitude text).
StateVectorTexts FormatStateVector(const StateVectorAnswer& a, bool english, SharedData& scratch);

// What a 0x89 answer of `dataSize` bytes shows in rows 1 to 9 of its dialog's grid. Rows the
// answer does not carry are emptied, title and value.
struct PositionEntryTexts {
    bool rectangular = false;
    std::optional<QString> position[2]; // (1, 1..2): whole metres without a unit, or the angle
    std::optional<QString> height, rms; // (1, 3), (1, 4)
    bool hasTime = false, hasVelocities = false;
    QString timeTitle, weekTitle; // (0, 5), (0, 6)
    std::optional<QString> time;  // (1, 5)
    QString week;                 // (1, 6)
    QString velocityTitles[3];    // (0, 7..9)
    std::optional<QString> velocities[3];
};
PositionEntryTexts FormatPositionEntry(const PositionTimeVelocity& p, size_t dataSize, bool english,
                                       SharedData& scratch);

void InstallStateVectorAnswers(BinrDecoder& decoder, ComPortModuleForm& main,
                               Packet27_88Form& stateVector, Packet32_89Form& positionEntry);

} // namespace zc
