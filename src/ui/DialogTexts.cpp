#include "ui/DialogTexts.h"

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

} // namespace zc
