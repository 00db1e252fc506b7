// The names of the navigation-system set codes and of the datum codes, as the receiver's main
// preferences answer shows them, in both languages. A code that is not in its table has no name.
// Every entry is {code, Russian, English}.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <span>

namespace zc {

struct CodeName {
    uint8_t code;
    const char* russian;
    const char* english;
};

extern const std::span<const CodeName> NavSystemNames;
extern const std::span<const CodeName> DatumNames;

// The name of the code in the language (english: LanguageEnglish is not 0), or none.
std::optional<QString> CodeNameOf(std::span<const CodeName> table, unsigned code, bool english);

} // namespace zc
