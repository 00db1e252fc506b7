/*
 * Picks message texts by language, shows the error boxes and turns typed text into integers with
 * three degrees of strictness. The range variant deals only with numbers too long for 32 bits and
 * leaves the rest to the strict conversion, while the lenient one accepts whatever it is given and
 * shows nothing.
 */
#include "ui/DialogTexts.h"

#include <algorithm>
#include <limits>

#include "platform/Messages.h"

namespace zc {

QString PairText(const LanguagePairTable& pair, int languageEnglish) {
    return QString::fromUtf8(pair[languageEnglish != 0 ? 1 : 0]);
}

void ShowBadInput(const LanguagePairTable& message, int languageEnglish) {
    TheMessages().show("Error", PairText(message, languageEnglish), MsgIcon::Warning,
                       MsgButtons::Ok);
}

std::optional<int32_t> StrToIntOrMessage(const QString& text) {
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    if (!ok) {
        TheMessages().show(QStringLiteral("Error"),
                           QStringLiteral("'%1' is not a valid integer value").arg(text),
                           MsgIcon::Error);
        return std::nullopt;
    }
    return static_cast<int32_t>(v);
}

std::optional<int64_t> StrToIntForRangeOrMessage(const QString& text) {
    // Trimmed for the tests below only; the conversion gets the text as typed, so its message
    // quotes that.
    const QString t = text.trimmed();
    const bool negative = t.startsWith(QLatin1Char('-'));
    const qsizetype first = negative || t.startsWith(QLatin1Char('+')) ? 1 : 0;
    const bool digits = first < t.size() && std::all_of(t.begin() + first, t.end(), [](QChar c) {
                            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
                        });
    bool fits = false;
    t.toInt(&fits, 10);
    // "3000000000" becomes the 64-bit maximum and "-3000000000" the minimum; "12a" is not all
    // digits and goes on to the message.
    if (digits && !fits)
        return negative ? std::numeric_limits<int64_t>::min()
                        : std::numeric_limits<int64_t>::max();
    return StrToIntOrMessage(text);
}

int64_t LenientInteger(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    int64_t v = 0;
    // The cap applies after each digit, so v * 10 stays far inside int64_t however long the text
    // is.
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
        v = std::min(kLenientIntegerCap, v * 10 + (text[i].unicode() - '0'));
    return negative ? -v : v;
}

} // namespace zc
