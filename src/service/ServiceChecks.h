// Checks of typed values that the service dialogs share: whole numbers as the operator types
// them, read without the class library's own conversion message, so that each dialog shows the
// message of its own check.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace zc {

// The value of a text of decimal digits, with a leading minus sign where `signedText` allows it;
// nullopt for an empty text or any other character. A value beyond 64 bits saturates at the
// nearest bound, so that every range check refuses it.
inline std::optional<int64_t> WholeNumber(const QString& text, bool signedText) {
    qsizetype i = 0;
    const bool negative = signedText && !text.isEmpty() && text.front() == QLatin1Char('-');
    if (negative)
        i = 1;
    if (i >= text.size())
        return std::nullopt;
    constexpr int64_t kLimit = INT64_MAX / 10 - 9;
    int64_t v = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        v = v > kLimit ? INT64_MAX : v * 10 + (c.unicode() - '0');
    }
    return negative ? -v : v;
}

inline bool InRange(int64_t v, int64_t low, int64_t high) {
    return v >= low && v <= high;
}

} // namespace zc
