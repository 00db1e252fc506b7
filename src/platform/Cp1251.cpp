/*
 * Converts between 1251 bytes and QString, one byte to one UTF-16 unit in both directions. ASCII
 * passes through, the upper 64 bytes are shifted by a fixed offset, and the 64 between them go
 * through kHigh, read by index one way and searched the other.
 */
#include "platform/Cp1251.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace zc {

namespace {

// Bytes 0x80 to 0xBF; 0xC0 to 0xFF are U+0410 to U+044F.
constexpr char16_t kHigh[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

}  // namespace

QString FromCp1251(std::string_view bytes) {
    QString s;
    s.reserve(static_cast<qsizetype>(bytes.size()));
    for (char ch : bytes) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for ASCII without
        // this cast. As an example of the last branch, 0xCF gives 0x0410 + 0x0F = U+041F.
        const auto b = static_cast<uint8_t>(ch);
        if (b < 0x80)
            s += QChar(b);
        else if (b < 0xC0)
            s += QChar(kHigh[b - 0x80]);
        else
            s += QChar(static_cast<char16_t>(0x0410 + (b - 0xC0)));
    }
    return s;
}

// Works by UTF-16 unit, so a character stored as a surrogate pair becomes two '?'.
QByteArray ToCp1251(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c >= 0x0410 && c <= 0x044F) {
            out += static_cast<char>(0xC0 + (c - 0x0410));
        } else {
            // The position in the table gives the byte: 0x0401 stands at index 40, so it becomes
            // 0x80 + 40 = 0xA8.
            const auto* hit = std::find(std::begin(kHigh), std::end(kHigh), c);
            out += hit == std::end(kHigh) ? '?' : static_cast<char>(0x80 + (hit - std::begin(kHigh)));
        }
    }
    return out;
}

}  // namespace zc
