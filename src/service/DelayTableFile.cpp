/*
 * Formats the delay tables as code page 1251 text and reads them back. Writing builds rows from
 * DelayRowLabel and DelayValueField into a record or a block, which AppendToFile then adds to a
 * file; reading runs from ReadDelayTableFile through ParseDelayTableText to ScanFloat. Both
 * directions rely on the same row numbering, row r for letter r - 7 and the last row for GPS.
 */
#include "service/DelayTableFile.h"

#include <QFile>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

#include "platform/Cp1251.h"

namespace zc {

namespace {

const char kHead[] = "\r\nКалибровка каналов...\r\n";
const char kTail[] = "Калибровка закончена.\r\n";
const char kTableHead[] = "\r\nТаблица №";
const char kCrLf[] = "\r\n";

// Created on first use and kept for the life of the process. It makes the point the decimal
// separator even where the process locale uses a comma.
locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return c;
}

} // namespace

std::optional<float> ScanFloat(const char* text, const char** end) {
    char* stop = nullptr;
    const float v = strtof_l(text, &stop, CLocale());
    if (end)
        *end = stop;
    // An unmoved stop is the sole failure; a number too large for a float comes back as infinity.
    if (stop == text)
        return std::nullopt;
    return v;
}

QByteArray DelayValueField(float value) {
    const double v = value; // single precision widened, as the formats take it
    const char* lead = "";
    // Pads to a common width: 5 becomes "   5.0   " and 12.5 becomes "  12.5   ". A negative value
    // gets no lead, but the previous field's trailing blanks still separate it.
    if (v >= 0 && v < 10)
        lead = "   ";
    else if (v >= 10 && v < 100)
        lead = "  ";
    else if (v >= 100 && v < 1000)
        lead = " ";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%.1f   ", lead, v);
    return QByteArray(buf);
}

QByteArray DelayRowLabel(int row) {
    if (row == kDelayRows - 1)
        return QByteArray("GPS   ");
    char buf[16];
    std::snprintf(buf, sizeof buf, "%3d   ", row - 7);
    return QByteArray(buf);
}

QByteArray DelayRecord(const DelayTableData& table) {
    QByteArray out = ToCp1251(QString::fromUtf8(kHead));
    for (int r = 0; r < kDelayRows; ++r) {
        out += DelayRowLabel(r);
        for (int t = 0; t < kDelayFileTables; ++t)
            out += DelayValueField(table[r][t]);
        out += kCrLf;
    }
    out += ToCp1251(QString::fromUtf8(kTail));
    return out;
}

QByteArray DelayBackgroundBlock(int tableNumber, const float* values, int count) {
    QByteArray out = ToCp1251(QString::fromUtf8(kTableHead));
    out += QByteArray::number(tableNumber) + kCrLf;
    for (int r = 0; r < count && r < kDelayRows; ++r)
        out += DelayRowLabel(r) + DelayValueField(values[r]) + kCrLf;
    return out;
}

bool AppendToFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // The flush runs even after a short write, and brings out a disk error that buffering would
    // hide until the file closes.
    const bool written = f.write(bytes) == bytes.size();
    return f.flush() && written;
}

DelayFileRead ParseDelayTableText(const QByteArray& text) {
    DelayFileRows rows{};
    const char* base = text.constData(); // zero-terminated at its end
    for (int k = -7; k <= 13; ++k) {
        // The blanks on both sides keep letter 1 from matching inside "10" or "-1", and a value
        // such as "1.0" from passing for a letter.
        const qsizetype at = text.indexOf(" " + QByteArray::number(k) + " ");
        if (at < 0)
            return {std::nullopt, "Eror read file(pos)"};
        const char* p = base + at;
        char* stop = nullptr;
        errno = 0;
        // Skips the leading blank and rereads the letter, which leaves stop at the first of the
        // row's six values.
        const long letter = std::strtol(p, &stop, 10);
        if (stop == p || errno == ERANGE || letter != k)
            return {std::nullopt, "Eror read file(data)"};
        p = stop;
        for (int t = 0; t < kDelayFileTables; ++t) {
            // Passing p as both start and end moves it past each number, so the next pass
            // continues from there.
            const auto v = ScanFloat(p, &p);
            if (!v)
                return {std::nullopt, "Eror read file(data)"};
            rows[k + 7][t] = *v;
        }
    }
    const qsizetype gps = text.indexOf("GPS");
    if (gps < 0)
        return {std::nullopt, "Eror read file(gps)"};
    const char* p = base + gps + 3;
    for (int t = 0; t < kDelayFileTables; ++t) {
        const auto v = ScanFloat(p, &p);
        if (!v)
            return {std::nullopt, "Eror read file(gps data)"};
        rows[kDelayRows - 1][t] = *v;
    }
    return {rows, nullptr};
}

DelayFileRead ReadDelayTableFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {std::nullopt, "Can't open file"};
    if (f.size() > kDelayFileLimit)
        return {std::nullopt, "File size is bigger than 4Kb!"};
    const qint64 size = f.size();
    const QByteArray text = f.read(size);
    if (text.size() != size)
        return {std::nullopt, "Can't read file"};
    return ParseDelayTableText(text);
}

} // namespace zc
