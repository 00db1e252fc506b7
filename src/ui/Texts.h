// Texts come in Russian and English pairs; the language flag picks one where it is written.
#pragma once

#include <QString>

namespace zc {

inline QString Tr(bool english, const char* russian, const char* englishText) {
    return QString::fromUtf8(english ? englishText : russian);
}

}  // namespace zc
