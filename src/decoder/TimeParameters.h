// The time parameter answers: the local time zone 0x46, the ionospheric parameters 0x4A, the
// UTC parameters 0x4B, and the GLONASS time parameters 0xEB, which the decoder forwards to their
// dialog's own display. Parsing and texts are plain functions; InstallTimeParameterAnswers
// registers the handlers that write the dialogs, visible or not.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

#include "core/MainState.h"
#include "decoder/AnswerText.h"
#include "decoder/FrameView.h"
#include "ui/StringGrid.h"

namespace zc {

class BinrDecoder;
class ComPortModuleForm;
class Packet23_46Form;
class Packet2A_4AForm;
class Packet2B_4BForm;
class PacketDB_EBForm;

// Column 1 of the grid from row 1 on; a row without a text keeps its cell.
template <size_t N>
void WriteValueColumn(StringGrid& grid, const std::array<std::optional<QString>, N>& rows) {
    for (size_t i = 0; i < N; ++i)
        SetCellIf(grid, 1, static_cast<int>(i) + 1, rows[i]);
}

// "%e" of a finite value; none for NaN and infinity (the cell keeps its text).
std::optional<QString> ScientificText(double v);

// 0x46: local time in seconds, date, and the zone offset in hours and minutes.
struct TimeZoneAnswer {
    uint32_t seconds = 0;
    uint8_t day = 0, month = 0;
    uint16_t year = 0;
    int8_t hours = 0, minutes = 0;
};
TimeZoneAnswer ParseTimeZone(const FrameView& d);

// The offset as the dialog shows it: sign, two-digit hours, ":", two-digit minutes; the minutes
// count toward the hours with their own sign (3 h -30 min is +02:30).
QString ZoneOffsetText(int8_t hours, int8_t minutes);

struct TimeZoneTexts {
    QString time; // hh:mm:ss of the seconds as a time of day
    QString date; // dd.mm.yyyy
    QString offset;
};
// Uses the calendar conversion of `scratch` (its time of week and calendar members).
TimeZoneTexts FormatTimeZone(const TimeZoneAnswer& a, SharedData& scratch);

// 0x4A: column 1 rows 1 to 9.
std::array<std::optional<QString>, 9> FormatIonoParams(const FrameView& d);
// 0x4B: column 1 rows 1 to 12.
std::array<std::optional<QString>, 12> FormatUtcParams(const FrameView& d);
// 0xEB: column 1 rows 1 to 9, from its 26 data bytes.
constexpr size_t kGlonassTimeBytes = 26;
std::array<std::optional<QString>, 9> FormatGlonassTime(const FrameView& d);

void InstallTimeParameterAnswers(BinrDecoder& decoder, ComPortModuleForm& main,
                                 Packet23_46Form& timeZone, Packet2A_4AForm& iono,
                                 Packet2B_4BForm& utc, PacketDB_EBForm& glonassTime);

} // namespace zc
