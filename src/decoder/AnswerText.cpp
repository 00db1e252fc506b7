#include "decoder/AnswerText.h"

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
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

std::optional<QString> FixedTextL(long double v, int precision) {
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
