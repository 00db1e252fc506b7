// What the NMEA command dialogs share in reading their fields.
#pragma once

#include <QString>

namespace zc {

// The dialogs' messages are Russian in both languages.
inline constexpr int kProfferMessagesRussian = 0;

// Every character of the text is a decimal digit (true for an empty text).
inline bool AllDigits(const QString& text) {
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace zc
