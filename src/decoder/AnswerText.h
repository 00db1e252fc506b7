// The number texts the answers show: C formats of wire values, whole metres and two-digit
// calendar parts. A value that is not finite (NaN or infinity off the wire) has no text: its
// cell keeps what it showed before. No wire value ever passes through a float-to-integer
// conversion.
#pragma once

#include <QString>

#include <optional>

namespace zc {

class StringGrid;

// printf-style formatting with the C locale's decimal point (set at start-up); any length.
QString FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The text of "%.<precision>f" of a finite value (the same digits as printf, at a fraction of its
// cost); with spaceSign that of "% <width>.<precision>f": a blank before a value without a minus
// sign, then blanks on the left up to `width` characters. None when the value is not finite.
std::optional<QString> FixedText(double v, int precision, bool spaceSign = false, int width = 0);
// "%.<precision>Lf" of an extended value.
std::optional<QString> FixedTextL(long double v, int precision);

// The value truncated toward zero, in decimal (-1234.9 gives "-1234", -0.5 gives "0"); every
// finite value has its digits, however large; none when the value is not finite.
std::optional<QString> WholeMetres(double v);

// A calendar part: below 10 a "0" and the digit, else the plain decimal (2013 stays 2013).
QString TwoDigits(int v);

// Writes the cell when there is a text; leaves it as it is otherwise.
void SetCellIf(StringGrid& grid, int column, int row, const std::optional<QString>& text);

} // namespace zc
