/*
 * Decodes the state vector and position entry answers through one shared parser and writes their
 * texts to the main window and two dialogs. Data passes from the byte view to a structure of
 * numbers, then to a structure of texts, and last to the grids. Angles and calendar dates are
 * converted through fields of the shared data, which serve as scratch: each result must be taken
 * out before the next conversion overwrites it. The row formatter for positions also serves other
 * answers with the same position rows.
 */
#include "decoder/StateVector.h"

#include <charconv>
#include <cmath>

#include "core/CPModuleMainForm.h"
#include "core/Conversions.h"
#include "core/MainLayout.h"
#include "decoder/AnswerText.h"
#include "decoder/BinrDecoder.h"
#include "dialogs/Packet27_88.h"
#include "dialogs/Packet32_89.h"
#include "ui/Texts.h"

namespace zc {

namespace {

// The geodetic titles of the position rows: the main window's own pairs for column 2.
QString GeodeticTitle(int row, bool english) {
    // A row without an entry in the table gets an empty title.
    for (const LanguagePair& t : MainGridTitles)
        if (t.column == 2 && t.row == row)
            return Tr(english, t.Russian, t.English);
    return {};
}

std::optional<QString> Angle(SharedData& scratch, char kind, double radians) {
    if (!std::isfinite(radians))
        return std::nullopt;
    // The result passes through the scratch, so the display text is taken at once; the longitude
    // conversion reuses it after the latitude.
    FormatLatLon(scratch, kind, radians);
    return LatLonDisplayText(scratch);
}

// Puts the time stamp into the conversion scratch and converts it; false for a time of week that
// is not finite, whose calendar is not shown.
bool ToCalendar(SharedData& scratch, const PositionTimeVelocity& p) {
    scratch.GpsTimeOfWeek = p.timeOfWeek;
    scratch.GpsWeek = p.week;
    // On false the calendar fields still hold an earlier conversion, so callers must not read
    // them.
    if (!std::isfinite(p.timeOfWeek.Value()))
        return false;
    GpsTimeToCalendar(scratch);
    return true;
}

// The three values as TwoDigits gives each, joined by `separator`, built in place.
QString ThreeFields(int first, int second, int third, char separator) {
    // Large enough for any input: three int values of at most 11 characters and two separators
    // make 35.
    char buf[48];
    char* p = buf;
    for (const int v : {first, second, third}) {
        if (p != buf)
            *p++ = separator;
        // Only 0 to 9 get a leading zero: 5, 11, 2023 with '.' gives "05.11.2023". A negative
        // value is written as it is.
        if (v >= 0 && v < 10)
            *p++ = '0';
        p = std::to_chars(p, buf + sizeof buf, v).ptr;
    }
    // std::to_chars writes no terminating zero, so the length is passed explicitly.
    return QString::fromLatin1(buf, p - buf);
}

QString Clock(const SharedData& c) {
    return ThreeFields(c.CalHour, c.CalMinute, c.CalSecond, ':');
}

void ShowStateVector(ComPortModuleForm& main, Packet27_88Form& dialog, RepaintCoalescer& display,
                     const StateVectorAnswer& a) {
    const StateVectorTexts t = FormatStateVector(a, main.Mode.LanguageEnglish == 1, main.Data);
    StringGrid& d = *dialog.StringGrid1;
    StringGrid& m = *main.StringGridMain;
    // Both grids are held before the first write to either, so each is repainted with the whole
    // answer.
    display.Hold(d);
    display.Hold(m);
    // The same titles go to column 0, rows 1 to 3 of the dialog and to column 2, rows 0 to 2 of
    // the main grid; the values below are offset by one row in the same way.
    for (int i = 0; i < 3; ++i) {
        d.SetCell(0, 1 + i, t.titles[i]);
        m.SetCell(2, i, t.titles[i]);
    }
    for (int i = 0; i < 2; ++i) {
        SetCellIf(d, 1, 1 + i, t.position[i]);
        SetCellIf(m, 3, i, t.position[i]);
    }
    SetCellIf(d, 1, 3, t.height);
    SetCellIf(m, 3, 2, t.height);
    SetCellIf(d, 1, 4, t.rms);
    SetCellIf(m, 1, 2, t.rms);
    SetCellIf(d, 1, 5, t.timeOfWeek);
    d.SetCell(1, 6, t.week);
    for (int i = 0; i < 3; ++i) {
        SetCellIf(d, 1, 7 + i, t.velocities[i]);
        SetCellIf(m, 5, i, t.velocities[i]);
    }
    SetCellIf(d, 1, 10, t.frequencyDeviation);
    d.SetCell(1, 11, t.status);
    SetCellIf(m, 1, 0, t.date);
    SetCellIf(m, 1, 1, t.time);
    dialog.Periodic->AnswerAccepted();
}

void ShowPositionEntryAnswer(ComPortModuleForm& main, Packet32_89Form& dialog,
                             const PositionTimeVelocity& p, size_t dataSize) {
    const PositionEntryTexts t =
        FormatPositionEntry(p, dataSize, main.Mode.LanguageEnglish == 1, main.Data);
    StringGrid& g = *dialog.StringGrid1;
    g.setVisible(true);
    if (t.rectangular) {
        g.SetCell(0, 1, "X");
        g.SetCell(0, 2, "Y");
        g.SetCell(0, 3, "Z");
    }
    SetCellIf(g, 1, 1, t.position[0]);
    SetCellIf(g, 1, 2, t.position[1]);
    SetCellIf(g, 1, 3, t.height);
    SetCellIf(g, 1, 4, t.rms);
    // First row the answer does not fill: 5 for a 28-byte answer, 7 for 40 bytes, 10 for 64 bytes.
    // The loop at the end empties from there to row 9, so nothing of a longer earlier answer
    // remains, and after a full answer it does not run.
    int firstEmpty = 5;
    if (t.hasTime) {
        g.SetCell(0, 5, t.timeTitle);
        SetCellIf(g, 1, 5, t.time);
        g.SetCell(0, 6, t.weekTitle);
        g.SetCell(1, 6, t.week);
        firstEmpty = 7;
    }
    if (t.hasVelocities) {
        for (int i = 0; i < 3; ++i) {
            g.SetCell(0, 7 + i, t.velocityTitles[i]);
            SetCellIf(g, 1, 7 + i, t.velocities[i]);
        }
        firstEmpty = 10;
    }
    for (int row = firstEmpty; row <= 9; ++row) {
        g.SetCell(0, row, "");
        g.SetCell(1, row, "");
    }
}

} // namespace

PositionTimeVelocity ParsePositionTimeVelocity(const FrameView& d) {
    PositionTimeVelocity p;
    // Each test covers the layout from byte 0 to the end of its group, so a group is read whole or
    // not at all, and a later group implies the earlier ones.
    if (d.Has(0, kPtvPositionBytes)) {
        p.first = d.F64(0);
        p.second = d.F64(8);
        p.third = d.F64(16);
        p.rms = d.F32(24);
    }
    if (d.Has(0, kPtvTimeBytes)) {
        // The 80-bit time takes bytes 28 to 37, and the week closes the group at byte 40.
        p.timeOfWeek = d.F80(28);
        p.week = d.I16(38);
    }
    if (d.Has(0, kPtvFullBytes)) {
        p.velocityLat = d.F64(40);
        p.velocityLon = d.F64(48);
        p.velocityAlt = d.F64(56);
    }
    return p;
}

StateVectorAnswer ParseStateVector(const FrameView& d) {
    StateVectorAnswer a;
    a.ptv = ParsePositionTimeVelocity(d);
    // These two fields follow the shared 64-byte layout, up to byte 69. Without them the deviation
    // and the status stay zero.
    if (d.Has(64, 5)) {
        a.frequencyDeviation = d.F32(64);
        a.status = d.U8(68);
    }
    return a;
}

PositionRows FormatPositionRows(double first, double second, double third, bool english,
                                SharedData& scratch) {
    PositionRows t;
    // The first value alone decides the form of all three. A latitude in radians stays far below
    // the limit of 100. NaN fails both comparisons and takes the geodetic branch, where Angle
    // gives no text for it.
    t.rectangular = IsRectangular(first);
    if (t.rectangular) {
        const QString unit = Tr(english, " м", " m");
        t.titles[0] = "X";
        t.titles[1] = "Y";
        t.titles[2] = "Z";
        // The unit is added only to an existing text; otherwise a lone unit would overwrite the
        // cell.
        if (auto x = WholeMetres(first))
            t.position[0] = *x + unit;
        if (auto y = WholeMetres(second))
            t.position[1] = *y + unit;
    } else {
        for (int i = 0; i < 3; ++i)
            t.titles[i] = GeodeticTitle(i, english);
        t.position[0] = Angle(scratch, 'B', first);
        t.position[1] = Angle(scratch, 'L', second);
    }
    t.third = FixedText(third, 3);
    return t;
}

StateVectorTexts FormatStateVector(const StateVectorAnswer& a, bool english, SharedData& scratch) {
    const PositionTimeVelocity& p = a.ptv;
    StateVectorTexts t;
    const PositionRows rows = FormatPositionRows(p.first, p.second, p.third, english, scratch);
    t.rectangular = rows.rectangular;
    for (int i = 0; i < 3; ++i)
        t.titles[i] = rows.titles[i];
    t.position[0] = rows.position[0];
    t.position[1] = rows.position[1];
    t.height = rows.third;
    t.rms = FixedText(p.rms, 2);
    t.timeOfWeek = FixedTextL(p.timeOfWeek.Value(), 6);
    t.week = QString::number(p.week);
    t.velocities[0] = FixedText(p.velocityLat, 3, true, 6);
    t.velocities[1] = FixedText(p.velocityLon, 3, true, 6);
    t.velocities[2] = FixedText(p.velocityAlt, 3, true, 6);
    t.frequencyDeviation = FixedText(a.frequencyDeviation, 10);
    // Upper-case hexadecimal without prefix or leading zeros: 10 is shown as "A", 31 as "1F".
    t.status = QString::number(a.status, 16).toUpper();
    // When the time is not finite, date and time stay absent and the main window keeps its earlier
    // ones.
    if (ToCalendar(scratch, p)) {
        t.date = ThreeFields(scratch.CalDay, scratch.CalMonth, scratch.CalYear, '.');
        t.time = Clock(scratch);
    }
    return t;
}

PositionEntryTexts FormatPositionEntry(const PositionTimeVelocity& p, size_t dataSize, bool english,
                                       SharedData& scratch) {
    PositionEntryTexts t;
    t.rectangular = IsRectangular(p.first);
    if (t.rectangular) {
        t.position[0] = WholeMetres(p.first);
        t.position[1] = WholeMetres(p.second);
    } else {
        t.position[0] = Angle(scratch, 'B', p.first);
        t.position[1] = Angle(scratch, 'L', p.second);
    }
    t.height = FixedText(p.third, 3);
    t.rms = FixedText(p.rms, 2);
    // The size decides, not the values: a field missing from the answer is zero after parsing and
    // looks like a received zero.
    t.hasTime = dataSize >= kPtvTimeBytes;
    t.hasVelocities = dataSize >= kPtvFullBytes;
    if (t.hasTime) {
        t.timeTitle = Tr(english, "Время", "Time");
        t.weekTitle = Tr(english, "№ недели", "№ Week");
        t.week = QString::number(p.week);
        // This dialog shows the time of day, not the time of week; the date computed along with it
        // is not used here.
        if (ToCalendar(scratch, p))
            t.time = Clock(scratch);
    }
    if (t.hasVelocities) {
        t.velocityTitles[0] = Tr(english, "Скор. по шир", "Lat.speed");
        t.velocityTitles[1] = Tr(english, "Скор. по долг", "Long.speed");
        t.velocityTitles[2] = Tr(english, "Скор. по выс", "Height speed");
        t.velocities[0] = FixedText(p.velocityLat, 3, true, 6);
        t.velocities[1] = FixedText(p.velocityLon, 3, true, 6);
        t.velocities[2] = FixedText(p.velocityAlt, 3, true, 6);
    }
    return t;
}

void InstallStateVectorAnswers(BinrDecoder& decoder, ComPortModuleForm& main,
                               Packet27_88Form& stateVector, Packet32_89Form& positionEntry) {
    ComPortModuleForm* m = &main;
    Packet27_88Form* sv = &stateVector;
    Packet32_89Form* pe = &positionEntry;
    RepaintCoalescer* display = &decoder.Display();
    decoder.OnAnswer(0x88, [m, sv, display](const Answer& a) {
        ShowStateVector(*m, *sv, *display, ParseStateVector(a.data));
    });
    // The size travels beside the parsed values because the structure does not record which groups
    // the answer carried.
    decoder.OnAnswer(0x89, [m, pe](const Answer& a) {
        ShowPositionEntryAnswer(*m, *pe, ParsePositionTimeVelocity(a.data), a.data.size());
    });
}

} // namespace zc
