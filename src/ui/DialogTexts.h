// The language pairs of the dialogs' messages and the bad-input message box.
//
// A message of a dialog that checks a typed value is a LanguagePairTable: entry 0 Russian,
// entry 1 English, the entry shown being the one that LanguageEnglish indexes at the moment the
// message is built. ShowBadInput shows it with the caption "Error", the warning icon and one OK
// button; the caller then resets its field where it says so and sends nothing. A dialog calls
// Form::BadInput, which passes its own language.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace zc {

using LanguagePairTable = std::array<const char*, 2>;

// The entry of the language (any non-zero value is English).
QString PairText(const LanguagePairTable& pair, int languageEnglish);

// The shared bad-input texts.
inline constexpr LanguagePairTable kIntegerRequired = {"Введите целочисленный параметр!",
                                                       "Interger value is required!"};
inline constexpr LanguagePairTable kRange1To255 = {"Введите число от 1 до 255!",
                                                   "Value range is 1 .. 255!"};
inline constexpr LanguagePairTable kRange0To255 = {"Введите число от [0 до 255]!",
                                                   "Value range is [0 .. 255]!"};
// A value for a 32-bit float field.
inline constexpr LanguagePairTable kRangeF32 = {"Введите число от -3.4e+38 до 3.4e+38!",
                                                "Value range is -3.4e+38 .. 3.4e+38!"};

// The message box of a rejected value.
void ShowBadInput(const LanguagePairTable& message, int languageEnglish);

// The class library's integer conversion of typed text (decimal, optionally signed, within 32
// bits): the value, or the library's message "'12a' is not a valid integer value" (caption
// "Error", error icon) and nullopt, after which the caller abandons what it was doing.
std::optional<int32_t> StrToIntOrMessage(const QString& text);
// The same for a value whose range is checked next: a string of decimal digits (optionally
// signed) beyond 32 bits is no conversion error but a value beyond every 32-bit range, the
// nearest 64-bit bound, so that the range check refuses it.
std::optional<int64_t> StrToIntForRangeOrMessage(const QString& text);

// The class library's lenient reading of an integer: leading blanks and a sign, then the digits
// up to the first other character; 0 without digits. Digits beyond the integer range give a
// value beyond it (at most 2^40 in magnitude), never a wrapped one.
inline constexpr int64_t kLenientIntegerCap = int64_t{1} << 40;
int64_t LenientInteger(const QString& text);

} // namespace zc
