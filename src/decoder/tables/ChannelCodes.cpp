/*
 * Translates channel codes into grid texts by table lookup, with the answer type selecting the
 * deviations between grids. A signal code passes through special rules first, then the per-answer
 * variants, then the base table, and ends as hex if nothing matched; that order matters because
 * the earlier steps override names the base table also holds. Modes and states are indexed
 * directly after a range check, and an empty optional tells the caller to leave the cell alone.
 * The tables are constant, so calls share no changing state.
 */
#include "decoder/tables/ChannelCodes.h"

namespace zc {

namespace {

struct SignalText {
    uint8_t code;
    const char* english;
    const char* russian; // null: the English text in both languages
};

// The base table; code 0x01 is handled by the QZSS rule.
constexpr SignalText kSignals[] = {
    {0x02, "GLN", "ГЛН"},           {0x03, "GLN L2", "ГЛН L2"},    {0x21, "GLN L2", "ГЛН L2"},
    {0x04, "SBAS", nullptr},        {0x05, "GLN PC", "ГЛН ВТ"},    {0x11, "GLN PC", "ГЛН ВТ"},
    {0x06, "GLN L2 PC", "ГЛН L2 ВТ"}, {0x31, "GLN L2 PC", "ГЛН L2 ВТ"},
    {0x08, "GalE1B", nullptr},      {0x18, "GalE1C", nullptr},     {0x22, "GPS L2C-M", nullptr},
    {0x28, "GalE5a_I", nullptr},    {0x32, "GPS L2C-L", nullptr},  {0x38, "GalE5a_Q", nullptr},
    {0x41, "GLN L3D", "ГЛН L3D"},   {0x42, "GPS L5 I", nullptr},   {0x44, "SBAS L5 I", nullptr},
    {0x48, "GalE5b_I", nullptr},    {0x51, "GLN L3P", "ГЛН L3P"},  {0x52, "GPS L5 Q", nullptr},
    {0x54, "SBAS L5 Q", nullptr},   {0x58, "GalE5b_Q", nullptr},   {0x81, "T_GLN", "T_ГЛН"},
    {0x82, "T_GPS", nullptr},       {0xA1, "T_GLN L2", "T_ГЛН L2"}, {0xA2, "T_GPS L2", nullptr},
    {0xC1, "T_GLN L3", "T_ГЛН L3"}, {0xC2, "T_GPS L5", nullptr},
};

// Where one answer's grid spells a code of the base table its own way.
struct SignalVariant {
    // A variant applies when both the answer and the code match.
    ChannelAnswer answer;
    uint8_t code;
    const char* english; // null: the base text in this language
    const char* russian;
};
// A null text falls back for that language alone: 0xA1 in the 0x48 grid reads "T_GLN_L2" in
// English but takes "T_ГЛН L2" from the base table in Russian.
constexpr SignalVariant kVariants[] = {
    {ChannelAnswer::Status42, 0xC1, "GLN L3", "ГЛН L3"},
    {ChannelAnswer::Information87, 0x38, "GalE15a_Q", "GalE15a_Q"},
    {ChannelAnswer::TechnologicalE4, 0x06, nullptr, "ГЛН L2 ВT"}, // the last letter is a Latin T
    {ChannelAnswer::Measurements48, 0xA1, "T_GLN_L2", nullptr},
};

// The tables hold Cyrillic as UTF-8 bytes, hence the explicit conversion. The English text must
// not be null when it is selected or when the Russian one is null.
QString Text(const char* english, const char* russian, bool english_) {
    return QString::fromUtf8(english_ || !russian ? english : russian);
}

QString OtherCode(uint8_t code, ChannelAnswer answer) {
    // Padded to two digits, so 0x09 becomes "09" in the 0x42 grid and "_09_" in the others.
    const QString hex = QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper();
    return answer == ChannelAnswer::Status42 ? hex : "_" + hex + "_";
}

struct PairText {
    const char* english;
    const char* russian;
};

} // namespace

QString SignalName(uint8_t code, ChannelAnswer answer, int satellite, bool english) {
    const bool framedOff =
        answer == ChannelAnswer::Measurements48 || answer == ChannelAnswer::Information87;
    // Code 0x07 means off in the two framed grids alone. Elsewhere it runs through the tables
    // without a match and comes out as hex, "07" for 0x42.
    if (code == 0x00 || (code == 0x07 && framedOff))
        return framedOff ? Text("_Off_", "_Выкл_", english) : Text("Off", "Выкл", english);
    // Satellite 32 is still "GPS" and 33 is "QZSS"; for 0xE4 the satellite number has no
    // influence.
    if (code == 0x01)
        return satellite > 32 && answer != ChannelAnswer::TechnologicalE4 ? "QZSS" : "GPS";
    // Must stay ahead of the base table, which has names for both codes; the 0x42 grid shows "44"
    // and "54" instead.
    if (answer == ChannelAnswer::Status42 && (code == 0x44 || code == 0x54))
        return OtherCode(code, answer);
    for (const SignalVariant& v : kVariants) {
        if (v.answer != answer || v.code != code)
            continue;
        // With a null text the loop goes on and control reaches the base table below.
        if (const char* t = english ? v.english : v.russian)
            return QString::fromUtf8(t);
    }
    for (const SignalText& s : kSignals)
        if (s.code == code)
            return Text(s.english, s.russian, english);
    return OtherCode(code, answer);
}

std::optional<QString> ModeName(uint8_t mode, ChannelAnswer answer, bool english) {
    static constexpr PairText kModes[] = {
        {"auto", "авто"}, {"manual", "руч"}, {"test", "тест"}, {"fault", "отказ"}};
    // The mode is the index itself, so 0 to 3 have texts. Mode 4 yields "4", or nothing in the
    // 0x48 grid.
    if (mode < std::size(kModes))
        return Text(kModes[mode].english, kModes[mode].russian, english);
    if (answer == ChannelAnswer::Measurements48)
        return std::nullopt;
    return QString::number(mode);
}

std::optional<QString> StateName(int value, ChannelStateField field, bool english) {
    // Each field's texts from its first value on.
    struct Field {
        // The value that selects texts[0]. With a first value of -1, the inputs -1, 0 and 1 select
        // texts 0, 1 and 2.
        int first;
        std::array<PairText, 4> texts;
        // Tables with three texts leave the fourth pair null; this count keeps it from being read.
        int count;
    };
    // Indexed by the enumerator's value, so the rows must stay in the order of ChannelStateField
    // and a new enumerator needs a row here.
    static const Field kFields[] = {
        {0, {{{"ok", "норма"}, {"no meas", "сбой"}, {"no time", "нет оциф."}}}, 3},
        {-1, {{{"Ok", "норма"}, {"No meas", "сбой"}, {"No time", "нет оц."}}}, 3},
        {-1, {{{"Ok", "норма"}, {"No meas", "сбой"}, {"No meas", "сбой"}}}, 3},
        {-1, {{{nullptr, "норма"}, {nullptr, "сбой"}, {nullptr, "нет оциф."}}}, 3},
        {0, {{{"none", "нет"}, {"1 ms", "1 мс"}, {"20 ms", "20 мс"}, {"full", "полная"}}}, 4},
    };
    const Field& f = kFields[static_cast<int>(field)];
    const bool signed16 = field == ChannelStateField::Pseudorange48 ||
                          field == ChannelStateField::Doppler48 ||
                          field == ChannelStateField::State87;
    // A caller may pass the field as an unsigned 16-bit number: 65535 becomes -1 here and, with a
    // first value of -1, selects the first text.
    const int v = signed16 ? static_cast<int16_t>(value) : value;
    const int k = v - f.first;
    if (k >= 0 && k < f.count) {
        const PairText& t = f.texts[k];
        if (english && !t.english)
            return std::nullopt; // the English grid's column is its dialog's own
        return Text(t.english ? t.english : t.russian, t.russian, english);
    }
    if (field == ChannelStateField::Status42)
        return QString::number(value);
    return std::nullopt;
}

} // namespace zc
