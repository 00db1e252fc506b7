// The text layout of the group-delay tables, shared by the calibration tables file ("kalibr.txt")
// and the results file of finished calibrations ("gdt.txt"): code page 1251, CR LF line ends,
// records only ever appended.
//
// A record is the head "\r\nКалибровка каналов...\r\n", 22 table lines (row r = 0..21: the
// letter r - 7 as "%3d" and three blanks, or "GPS   "; then tables 1 to 6, each value "%.1f"
// and three blanks, with three, two or one leading blanks for a value in 0..10, 10..100 or
// 100..1000 and none otherwise), then the tail "Калибровка закончена.\r\n". With every value in
// 0..999.9 a record is 1412 bytes.
//
// The reader takes the first record of a file: for each letter it looks for the letter with a
// blank on each side anywhere in the text and reads the letter and six numbers from there, then
// the six numbers after the first "GPS". The whole text is read before anything is stored, so a
// file that fails leaves the tables as they were.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace zc {

// DelayTable[row][table - 1] (rows 0..20 the letters -7..13, row 21 GPS).
using DelayTableData = std::array<std::array<float, 8>, 22>;
// The rows of tables 1 to 6 as a file gives them.
using DelayFileRows = std::array<std::array<float, 6>, 22>;

inline constexpr int kDelayRows = 22;
inline constexpr int kDelayTables = 8;
inline constexpr int kDelayFileTables = 6;
inline constexpr qint64 kDelayFileLimit = 4096;

// One value field: the leading blanks, "%.1f", three blanks.
QByteArray DelayValueField(float value);
// The row label: the letter as "%3d" and three blanks, or "GPS   " for row 21.
QByteArray DelayRowLabel(int row);
// A whole record of tables 1 to 6.
QByteArray DelayRecord(const DelayTableData& table);
// The block a background calibration appends for one received table: "\r\nТаблица №", the table
// number, CR LF, then one line per value (its row label and its value field).
QByteArray DelayBackgroundBlock(int tableNumber, const float* values, int count);

// Appends the bytes to the file, creating it when it does not exist; false when the file cannot
// be opened or the bytes cannot all be written.
bool AppendToFile(const QString& path, const QByteArray& bytes);

// The outcome of reading a calibration tables file: the rows, or the message that stopped it.
struct DelayFileRead {
    std::optional<DelayFileRows> rows;
    const char* error = nullptr; // the message box text when rows is empty
};
// Reads the text as the tables file's reader does ("Eror read file(pos)" and the like).
DelayFileRead ParseDelayTableText(const QByteArray& text);
// Opens, size-checks and reads the file, then parses it.
DelayFileRead ReadDelayTableFile(const QString& path);

// One number read as "%g" reads it into a float: leading white space skipped, the longest number
// taken (also "inf", "nan" and hexadecimal forms), in the C locale; none when no number starts
// there. *end is set past the number.
std::optional<float> ScanFloat(const char* text, const char** end = nullptr);

} // namespace zc
