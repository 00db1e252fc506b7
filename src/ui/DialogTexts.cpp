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

} // namespace zc
