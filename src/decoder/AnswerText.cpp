#include "decoder/AnswerText.h"

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "ui/StringGrid.h"

namespace zc {

namespace {

QString VFormat(const char* format, va_list args) {
    char buf[160];
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(buf, sizeof buf, format, args);
    if (n < 0) {
        va_end(again);
        return {};
    }
    if (static_cast<size_t>(n) < sizeof buf) {
        va_end(again);
        return QString::fromLatin1(buf, n);
    }
    // A huge finite value prints hundreds of digits.
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), format, again);
    va_end(again);
    return QString::fromLatin1(big.data(), n);
}

} // namespace

QString FormatText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    QString s = VFormat(format, args);
    va_end(args);
    return s;
}

namespace {

template <typename F> std::optional<QString> Fixed(F v, int precision, bool spaceSign, int width) {
    if (!std::isfinite(v))
        return std::nullopt;
    char buf[400];
    char* p = buf;
    if (spaceSign && !std::signbit(v))
        *p++ = ' ';
    const auto r = std::to_chars(p, buf + sizeof buf, v, std::chars_format::fixed, precision);
    QString s;
    if (r.ec == std::errc()) {
        s = QString::fromLatin1(buf, r.ptr - buf);
    } else { // an extended value of thousands of digits
        char format[16];
        std::snprintf(format, sizeof format, spaceSign ? "%% .%d%s" : "%%.%d%s", precision,
                      sizeof(F) == sizeof(double) ? "f" : "Lf");
        s = FormatText(format, v);
    }
    if (s.size() < width)
        s.prepend(QString(width - s.size(), QLatin1Char(' ')));
    return s;
}

} // namespace

std::optional<QString> FixedText(double v, int precision, bool spaceSign, int width) {
    return Fixed(v, precision, spaceSign, width);
}

namespace {

// The fixed text of an extended value below 1e12 with up to 9 decimals, from its 64-bit
// significand in integer arithmetic: the same digits as the C format (the exact binary value,
// rounded to nearest, ties to even), without its multi-precision path, which costs more than the
// rest of a state vector's texts together. False when the value is outside that range.
bool FastFixedL(long double v, int precision, QString& out) {
    static_assert(std::numeric_limits<long double>::digits == 64, "x87 extended significand");
    if (precision < 0 || precision > 9 || !(std::fabs(v) < 1e12L))
        return false;
    static constexpr uint32_t kTens[] = {1,      10,      100,      1000,      10000,
                                         100000, 1000000, 10000000, 100000000, 1000000000};
    const uint32_t scale = kTens[precision];
    unsigned __int128 q = 0; // the value times scale, rounded
    int exp = 0;
    const long double frac = std::frexp(std::fabs(v), &exp); // in [0.5, 1), or 0
    if (frac != 0) {
        const auto m = static_cast<uint64_t>(std::ldexp(frac, 64)); // exact: 64 bits
        const int k = 64 - exp; // v = m / 2^k, k > 24 below 1e12
        const unsigned __int128 scaled = static_cast<unsigned __int128>(m) * scale;
        if (k < 128) {
            q = scaled >> k;
            const unsigned __int128 rest = scaled - (q << k);
            const unsigned __int128 half = static_cast<unsigned __int128>(1) << (k - 1);
            if (rest > half || (rest == half && (q & 1) != 0))
                ++q;
        } // else below 2^-63: rounds to 0
    }
    const auto whole = static_cast<uint64_t>(q / scale);
    auto part = static_cast<uint32_t>(q % scale);
    char buf[48];
    char* p = buf;
    if (std::signbit(v))
        *p++ = '-';
    p = std::to_chars(p, buf + 32, whole).ptr;
    if (precision > 0) {
        *p++ = '.';
        for (int i = precision - 1; i >= 0; --i) {
            p[i] = static_cast<char>('0' + part % 10);
            part /= 10;
        }
        p += precision;
    }
    out = QString::fromLatin1(buf, p - buf);
    return true;
}

} // namespace

std::optional<QString> FixedTextL(long double v, int precision) {
    if (!std::isfinite(v))
        return std::nullopt;
    QString s;
    if (FastFixedL(v, precision, s))
        return s;
    return Fixed(v, precision, false, 0);
}

std::optional<QString> WholeMetres(double v) {
    if (!std::isfinite(v))
        return std::nullopt;
    // Adding +0.0 turns the -0.0 of a small negative value into 0.
    return FixedText(std::trunc(v) + 0.0, 0);
}

QString TwoDigits(int v) {
    if (v >= 0 && v < 10)
        return QStringLiteral("0") + QChar(u'0' + v);
    return QString::number(v);
}

void SetCellIf(StringGrid& grid, int column, int row, const std::optional<QString>& text) {
    if (text)
        grid.SetCell(column, row, *text);
}

} // namespace zc
