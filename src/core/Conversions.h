// Small conversions that the decoder and the dialogs share: angles to and from degrees and
// decimal minutes, GPS week and time of week to and from the calendar, the hexadecimal digits of
// NMEA checksums, and the checks of what the operator types into numeric fields. Several of them
// pass their results through the shared scratch members of SharedData.
#pragma once

#include <QChar>
#include <QString>

#include <cstdint>
#include <optional>

#include "core/Float80.h"
#include "core/MainState.h"
#include "ui/DialogTexts.h"

namespace zc {

constexpr int kLatLonTextSize = 20;
constexpr int kHexDigitsSize = 16;
constexpr char kDegreeSign1251 = '\xB0';

// Writes the angle as "%3d°%6.5f%c   " (whole degrees, decimal minutes, hemisphere letter and
// three blanks) into d.LatLonText, terminated, in code page 1251. kind 'B' is a latitude (N/S),
// any other kind a longitude (E/W). Minutes that would print as 60.00000 count as one more whole
// degree. An angle that is not a number or reaches 1000 degrees shows its digits as '*'
// ("***°**.*****" and the letter), so the text always keeps its width.
void FormatLatLon(SharedData& d, char kind, double radians);
// d.LatLonText for display: the degree sign as U+00B0.
QString LatLonDisplayText(const SharedData& d);

// (degrees + minutes / 60) in radians, negative for hemisphere 'S' or 'W'; any other letter
// counts as N or E. Degrees and minutes are not limited.
double ParseLatLon(int16_t degrees, float minutes, char hemisphere);

// d.GpsWeek (counted from 22 August 1999; a negative week counts as the week of 6 January 1980)
// and d.GpsTimeOfWeek (ms) to d.CalYear, CalMonth, CalDay, CalHour, CalMinute, CalSecond. A
// time of week beyond one week runs on into the following days, a negative one counts back from
// the week's Sunday; a NaN counts as 0.
void GpsTimeToCalendar(SharedData& d);

// The six calendar members (Gregorian, no leap seconds) to d.GpsWeek and the returned time of
// week in ms, with GpsWeek * 604800000 + time of week = the milliseconds since 22 August 1999.
// The week is truncated toward zero, so the week before that date gives week 0 and a negative
// time of week.
Float80 CalendarToGpsTime(SharedData& d);

// The hexadecimal digits of v, least significant first, upper case, into d.HexDigits (no
// terminator); returns their count. A negative v is taken as its 32-bit unsigned pattern.
int32_t HexChecksumDigits(SharedData& d, int32_t v);

// The first n characters of text (all of which must be readable) as hexadecimal digits, most
// significant first; any other character counts as 0. Returns the low 32 bits of the value.
int32_t HexTextToInt(const char* text, int32_t n);

// Key filter of numeric edit fields. Mode 1 (unsigned integer): digits and Backspace pass. Mode 2
// (signed decimal): digits and Backspace pass, '.' when the field holds text but no '.', '-' when
// the field is empty. Every other key becomes QChar(0) (swallowed). Other modes filter nothing.
void FilterKeyPress(int mode, QChar& key, const QString& text);

// A text of decimal number syntax ([-]digits[.digits][e[+|-]digits], at least one mantissa
// digit) read with '.' as the decimal separator, whatever the locale: its value, an infinity of
// its sign when it is too large for double, or nullopt for a text of another syntax.
std::optional<double> ReadDecimalText(const QString& text);

// Checks that text is a decimal number within +-3.4e38 (read with '.' as the decimal separator);
// on failure shows why (caption "Error") and returns false. The text is left as it is.
bool CheckFloatText(QString& text);

// The class library's conversions of typed text where no check ran before them: the value, or,
// for a text that is no number of that kind, the library's message ("'12a' is not a valid
// integer value", "'1,5' is not a valid floating point value"; caption "Error", error icon) and
// nullopt, after which the caller abandons what it was doing. An integer is decimal, optionally
// signed, within 32 bits; a floating point value is read with '.' as the decimal separator.
// StrToIntOrMessage lives with the dialogs' messages (ui/DialogTexts.h), which the periodic rate
// check uses too.
std::optional<double> StrToFloatOrMessage(const QString& text);

} // namespace zc
