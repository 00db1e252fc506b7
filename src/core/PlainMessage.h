// The plain message box of the dialogs: the application's title as its caption, one OK button,
// no icon, the text of the current language.
#pragma once

#include <QString>

#include <algorithm>
#include <cstdint>

#include "core/CPModuleMainForm.h"
#include "platform/Messages.h"
#include "ui/DialogTexts.h"

namespace zc {

inline void PlainMessage(ComPortModuleForm& main, const LanguagePairTable& pair) {
    TheMessages().show(main.ApplicationTitle(), PairText(pair, main.Mode.LanguageEnglish),
                       MsgIcon::None);
}

// The rate of the periodic dialogs that report in plain boxes.
inline constexpr LanguagePairTable kRateRequired = {
    "Недопустимое значение в поле темп выдачи! Введите целое число от 1 до 255.",
    "Interger value of rate is required! Value range is 1 .. 255!"};
inline constexpr LanguagePairTable kRateEmpty = {
    "Введите темп выдачи (целое число от 1 до 255)!",
    "Interger value of rate is required! Value range is 1 .. 255!"};

// A typed rate of 1 .. 255 in decimal digits only; any digit string is judged by its value (one
// beyond 255 is out of range, never wrapped into it).
enum class RateTextCheck : uint8_t { Ok, Empty, NotANumber, OutOfRange };
struct RateText {
    RateTextCheck check;
    uint8_t value = 0;
};
inline RateText CheckRateText(const QString& text) {
    if (text.isEmpty())
        return {RateTextCheck::Empty};
    int value = 0;
    for (QChar ch : text) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return {RateTextCheck::NotANumber};
        value = std::min(value * 10 + (ch.unicode() - '0'), 256);
    }
    if (value < 1 || value > 255)
        return {RateTextCheck::OutOfRange};
    return {RateTextCheck::Ok, static_cast<uint8_t>(value)};
}

} // namespace zc
