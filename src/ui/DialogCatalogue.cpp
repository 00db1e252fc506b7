/*
 * Keeps a constant table of dialog descriptions and turns it, on first use, into a vector of
 * DialogEntry that lasts until the program ends. Small constexpr builders fill in the openers and
 * periodic records, so a table row states only what differs. Build copies the rows in order and
 * joins the two openers of a row into one array. The lookup hands out pointers into that one
 * vector, which stay valid because it is const once built. The caption and size methods keep no
 * state: they combine an entry's stored fields with the language, protocol or scale the caller
 * passes.
 */
#include "ui/DialogCatalogue.h"

#include <cmath>

namespace zc {

namespace {

using K = OpenerKind;
using M = OpenerMode;
using C = ClickVariant;
using S = PeriodicShow;
using X = PeriodicClose;

// The mode has to be given because a row number alone is ambiguous: row 1 belongs to
// Packet1b_70Form in Binr and to ProfferPKON1Form in Nmea. A search by row must therefore compare
// the mode as well.
constexpr DialogOpener List1(int row, OpenerMode mode) {
    return {K::List1, row, mode};
}
// Rows count from 0. The mode is no parameter, as this list is used in Binr only; Packet0b_50Form,
// which opens in both protocols, pairs List2(0) with a List1 row in Nmea.
constexpr DialogOpener List2(int row) {
    return {K::List2, row, M::Binr};
}
// Here n counts from 1, as in the check box names, while list rows count from 0. Numbers 1 to 5
// occur twice in the table and are told apart by mode: box 1 opens PacketD0Form in Binr and
// ProfferPORZP_TForm in Nmea.
constexpr DialogOpener Box(int n, OpenerMode mode) {
    return {K::Box, n, mode};
}
// The 2 is the button's number, not a row or a box. IsMainWindowTick is false for this kind, so a
// closing dialog has nothing to untick.
constexpr DialogOpener ByButton() {
    return {K::Button, 2, M::Binr};
} // BitBtn2
// The index 0 is only a filler here, as in ByAnswer and Nothing. Check the kind before using the
// index, or it would be taken for row 0.
constexpr DialogOpener ByDialog() {
    return {K::Dialog, 0, M::Both};
}
// Serves as the only opener of UserPacketOtvetForm, and as the second one of Packet26_54Form and
// Packet1b_70Form, beside their List1 row.
constexpr DialogOpener ByAnswer() {
    return {K::Answer, 0, M::Both};
}
// Differs from a default DialogOpener, whose kind None marks an unused second slot: Never states
// that the form has no opener at all.
constexpr DialogOpener Nothing() {
    return {K::Never, 0, M::Both};
}

// The id must not be 0, since a requestId of 0 marks an entry without periodic output. The
// ownFrame flag is set for 0x35, 0x31 and 0x5C.
constexpr PeriodicEntry Periodic(uint8_t id, PeriodicShow show, PeriodicClose close,
                                 bool ownFrame = false) {
    return {id, show, close, ownFrame};
}

// Rows are filled by position, so inserting or moving a member shifts the values in the table.
// Members from `second` on have defaults, and a row may stop before them; to reach a later one it
// must write out those between. Packet18_4849Form, for example, gives {} for `second` and two null
// NMEA captions just to set widthExtra to 20.
struct Row {
    const char* className;
    const char* english;
    const char* russian;
    int width, height;
    ClickVariant click;
    DialogOpener opener;
    DialogOpener second = {};
    PeriodicEntry periodic = {};
    const char* englishNmea = nullptr;
    const char* russianNmea = nullptr;
    int widthExtra = 15;
};

// Sizes of 0 x 0: the dialog never rescales.
const Row kRows[] = {
    // Navigation and configuration dialogs.
    {"Packet11_43Form", "Receiver test", "Тест РПУ (11->43)", 265, 299, C::Append,
     List1(0, M::Binr)},
    {"Packet0b_50Form",
     "Serial Port Settings (0B->50)",
     "Запрос/установка сост. порта (0B->50)",
     362,
     261,
     C::Append,
     List2(0),
     List1(0, M::Nmea),
     {},
     "Serial Port Settings (PORZA)",
     "Изменение установок порта (PORZA)"},
    {"Packet26_54Form", "Connection test", "Контроль наличия связи (26->54)", 331, 82, C::Append,
     List1(2, M::Binr), ByAnswer()},
    {"Packet1b_70Form", "Software revision", "Версия ПМО (1B->70)", 314, 226, C::Append,
     List1(1, M::Binr), ByAnswer()},
    {"Packet01Form", "Receiver Restart", "Перезапуск системы (01)", 273, 70, C::Append, ByButton()},
    {"Packet0d_51Form", "Main preferences (0D->51)", "Установка параметров работы (0D->51)", 387,
     401, C::Rebuild, List2(1)},
    {"PacketB2_C2Form", "BINR Settings (B2->C2)", "Режим работы BINR (B2->C2)", 291, 337,
     C::Rebuild, List1(4, M::Binr)},
    {"PacketD7_E7Form", "Extended Preferences (D7->E7)", "Доп. параметры работы (D7->E7)", 803, 521,
     C::Rebuild, List1(5, M::Binr)},
    {"Packet17_42Form", "Receiver channel status (17->42)",
     "Запрос/изменение текущего состояния каналов (17->42)", 497, 451, C::Rebuild, List2(4)},
    {"Packet18_4849Form",
     "Request of channel measurements (18->48,49)",
     "Запрос измерений каналов РПУ (18->48,49)",
     723,
     526,
     C::Rebuild,
     List2(5),
     {},
     Periodic(0x18, S::P1, X::P0WhenTickedThenUntick),
     nullptr,
     nullptr,
     20},
    {"Packet39_87Form",
     "Receiver channels info (39->87)",
     "Информация о каналах РПУ (39->87)",
     549,
     458,
     C::Rebuild,
     List2(18),
     {},
     Periodic(0x39, S::P1, X::P0WhenTickedThenUntick)},
    {"PacketD4_E4Form",
     "Channels measurements(D4->E4)",
     "Запрос измерений каналов РПУ(D4->E4)",
     497,
     529,
     C::Rebuild,
     List2(19),
     {},
     Periodic(0xD4, S::P1, X::UntickThenP0WhenTicked)},
    {"Packet12_47Form", "SVs Tracked (12->47)", "Использ. спутника (12->47)", 264, 553, C::Append,
     List2(2)},
    {"Packet13_41Form",
     "Heading and Speed (13->41)",
     "Путевой угол и скор. (13->41)",
     304,
     218,
     C::Append,
     List2(3),
     {},
     Periodic(0x13, S::P1Twice, X::P0WhenTicked)},
    {"Packet37_8441Form",
     "Last position solution (37->84)",
     "Последнее решение (37->84)",
     324,
     259,
     C::Append,
     List2(16),
     {},
     Periodic(0x37, S::P1, X::P0)},
    {"Packet38_85Form",
     "Extrapolated position (38->85)",
     "Экстраполир. координаты (38->85)",
     328,
     259,
     C::Append,
     List2(17),
     {},
     Periodic(0x38, S::P1, X::P0WhenTicked)},
    {"Packet27_88Form",
     "Position and velocity (27->88)",
     "Запрос вектора состояния (27->88)",
     330,
     261,
     C::Append,
     List2(14),
     {},
     Periodic(0x27, S::P1, X::Nothing)},
    {"Packet21_60Form",
     "DOPs info (21->60)",
     "Кол-во исп. спутников (21->60)",
     307,
     181,
     C::Rebuild,
     List2(10),
     {},
     Periodic(0x21, S::Nothing, X::Nothing)},
    {"Packet32_89Form", "Setting of position and time (32->89)",
     "Ввод информации о местоположении и времени (32->89)", 490, 379, C::Append, List2(15)},
    {"Packet23_46Form", "Local timezone (23->46)", "Часовой пояс (23->46)", 283, 253, C::Rebuild,
     List2(11)},
    {"Packet2A_4AForm",
     "Ionospheric parameters (2A->4A)",
     "Ионосфер. параметры (2A->4A)",
     304,
     220,
     C::Append,
     List2(20),
     {},
     Periodic(0x2A, S::P1, X::P0WhenTicked)},
    {"Packet2B_4BForm",
     "UTC parameters (2B->4B)",
     "Связь шкал GPS, ГЛН и UTC (2B->4B)",
     313,
     300,
     C::Rebuild,
     List2(21),
     {},
     Periodic(0x2B, S::P1, X::P0WhenTicked)},
    {"PacketDB_EBForm",
     "GLONASS time parameters (DB->EB)",
     "Запрос парам. шк. врем. ГЛН (DB->EB)",
     271,
     204,
     C::None,
     List2(27),
     {},
     Periodic(0xDB, S::P1, X::P0)},
    {"Packeta2_a3Form", "Datum", "Параметры сис. координат (A2->A3)", 322, 422, C::None,
     List1(3, M::Binr)},
    {"Packet24_52Form",
     "SVs in view (24->52)",
     "Видимые спутники (24->52)",
     359,
     318,
     C::Rebuild,
     List2(12),
     {},
     Periodic(0x24, S::P1, X::P0WhenTicked)},
    {"Packet24_52Form_ris", "Picture SVs in view (24->52)",
     "Графическое изображение видимых спутников (24->52)", 0, 0, C::None, ByDialog()},
    {"Packet35_93Form",
     "Satellites in use and excluded satellites (35->93)",
     "Инф. об используемых и исключенных спутниках (35->93)",
     0,
     0,
     C::None,
     List2(23),
     {},
     Periodic(0x35, S::P1, X::Nothing, true)},
    {"Packet30_44Form", "State of internal statistics (30->44)",
     "Состояние внутренней статистики (30->44)", 0, 0, C::None, List2(24)},
    {"Packet31_61Form",
     "GF and SCO solution (31->61)",
     "ГФ и СКО решения (31->61)",
     0,
     0,
     C::None,
     List2(25),
     {},
     Periodic(0x31, S::P1, X::Nothing, true)},
    {"Packet5C_5DForm",
     "Iono & Tropo corrections (5C->5D)",
     "Атмосферные поправки (5C->5D)",
     0,
     0,
     C::None,
     List2(22),
     {},
     Periodic(0x5C, S::P1, X::Nothing, true)},
    {"PacketB1_C1Form", nullptr, "Запрос прогноза геометрического фактора (B1->C1)", 454, 451,
     C::Fixed, Box(11, M::Both)},
    {"Packet1C1D_730F_55Form", "Time scale(1C),Time reference(1D->73),Diff.correction(0F->55)",
     "Шкала врем.(1С),Временная привязка(1D->73),Дифпоправки(0F->55)", 0, 0, C::None, List2(26)},
    {"Packet25_53Form", nullptr, "Оцифровка метки времени (25->53)", 337, 158, C::Append,
     List2(13)},
    {"Packet1E_74Form", "Time scale parameters request (1E->74)",
     "Запрос параметров связи шкал времени (1E->74)", 401, 262, C::None, List2(7)},
    {"Packet1F_72Form", "Time & frequency parameters (1F->72)",
     "Запрос параметров связи времени и частоты (1F->72)", 449, 237, C::None, List2(8)},

    // NMEA sentence dialogs.
    {"ProfferPKON1Form", "Main Preferences", "Измен. настр. аппаратуры", 229, 253, C::None,
     List1(1, M::Nmea)},
    {"ProfferProizvolForm", "Any NMEA message", "Произвольное предложение NMEA", 0, 0, C::None,
     List1(2, M::Nmea)},
    {"ProfferPORZCForm", nullptr, "Устан. критериев достовер.", 0, 0, C::None, List1(3, M::Nmea)},
    {"ProfferPORZP_TForm", nullptr, "Запрос на тест ПКИ (RZP,T)", 320, 168, C::None,
     Box(1, M::Nmea)},
    {"ProfferPORZP_MForm", nullptr, "Установка режима работы ПКИ (RZP,M)", 0, 0, C::None,
     Box(4, M::Nmea)},
    {"ProfferPORZP_SForm", nullptr, "Синхронизац. каналов ПКИ (RZP,S)", 0, 0, C::None,
     Box(5, M::Nmea)},
    {"ProfferPONAVForm", nullptr, "PONAV", 0, 0, C::None, Nothing()},
    {"ProfferMSKForm", nullptr, "Установка частоты  и скорости передачи канала ПКИ (MSK)", 320, 168,
     C::None, Box(2, M::Nmea)},
    {"ProfferCRMSSForm", nullptr, "Состояние канала ПКИ (MSS)", 348, 187, C::None, Box(3, M::Nmea)},
    {"PKI_ControlForm", nullptr, "Управление ПКИ", 196, 291, C::None, Nothing()},

    // Almanac, ephemeris and user packets.
    {"Packet20_40Form", "Almanac data request/save/load/send (20->40)",
     "Запрос/загрузка альманаха (20->40)", 537, 209, C::Rebuild, List2(9)},
    {"ALM_MemoForm", nullptr, "Альманах", 433, 260, C::Append, ByDialog()},
    {"Packet19_49Form", "Ephemeris data request/save/load/send (19->49)",
     "Запрос/ загрузка эфемеридной информации (19->49)", 538, 202, C::Rebuild, List2(6)},
    {"EFM_MemoForm", nullptr, "Эфемериды", 441, 413, C::Append, ByDialog()},
    {"UserPacketForm", "Custom packets", "Произвольные пакеты", 418, 612, C::Append,
     Box(7, M::Binr)},
    // Its caption is the name of the packet whose answer it shows.
    {"UserPacketOtvetForm", nullptr, nullptr, 252, 96, C::Append, ByAnswer()},

    // Service dialogs (Russian only).
    {"Packeta0_a1TabForm", nullptr, "Калибровка ГВЗ (A0->A1)", 674, 635, C::Append,
     Box(6, M::Both)},
    {"PacketD0Form", nullptr, "Управление имитатором (D0)", 321, 226, C::Fixed, Box(1, M::Binr)},
    {"PacketD1B4_C4Form", nullptr, "Упр. аналог. частью", 250, 342, C::Append, Box(2, M::Binr)},
    {"PacketD3_E3Form",
     nullptr,
     "Сост. каналов АЦП (D3->E3)",
     280,
     223,
     C::Append,
     Box(3, M::Binr),
     {},
     Periodic(0xD3, S::P1ThenUntickBox, X::P0WhenTicked)},
    {"Packet16_56Form", nullptr, "ВТ код (16->56)", 233, 239, C::Append, Box(4, M::Binr)},
    {"PacketD6_E6Form", nullptr, "Режим L2 ГЛОНАСС", 241, 120, C::Append, Box(5, M::Binr)},
    {"PacketF0_F1Form", nullptr, "Телеметрическая инф (F0->F1)", 315, 147, C::Append, Nothing()},
    {"Packet1DForm", nullptr, nullptr, 0, 0, C::None, Nothing()},
    {"Packet9c_9dForm", nullptr, "Калибровка АФУ", 0, 0, C::None, Box(9, M::Both)},
    {"PacketEA_DAForm", nullptr, "Управление GPIO (DA->EA)", 0, 0, C::Fixed, Box(10, M::Both)},
    {"PacketDD_EDForm", nullptr, "Запуск/остановка детектора гармоник (DD->ED)", 0, 0, C::None,
     Box(12, M::Both)},
    {"Packet9AForm", nullptr, "Дифференциальные поправки (9A) ", 0, 0, C::None, ByDialog()},
};

// DialogEntry orders its members differently from Row: the NMEA captions come before the sizes,
// and widthExtra before the click variant. The braces below must follow DialogEntry's order;
// swapping neighbours of one type, such as width and height, would still compile. Only the caption
// pointers are copied, which is enough because they point to string literals.
std::vector<DialogEntry> Build() {
    std::vector<DialogEntry> v;
    v.reserve(std::size(kRows));
    // Both opener slots are filled for each entry, the second with kind None where the row gave
    // none, so openers[1] can be read without a check.
    for (const Row& r : kRows)
        v.push_back({r.className,
                     r.english,
                     r.russian,
                     r.englishNmea,
                     r.russianNmea,
                     r.width,
                     r.height,
                     r.widthExtra,
                     r.click,
                     {r.opener, r.second},
                     r.periodic});
    return v;
}

// Cuts the fraction off instead of rounding: 299 at 1.25 is 373.75 and gives 373. The product must
// fit an int, as converting a larger one is undefined.
int TruncTimes(int v, double scale) {
    return static_cast<int>(std::trunc(v * scale));
}

} // namespace

// First each language's text is replaced by its NMEA variant if there is one, then the language is
// chosen. Packet0b_50Form in English and NMEA thus gives "Serial Port Settings (PORZA)". The
// parameter is called inEnglish because the name `english` would hide the member read here.
QString DialogEntry::Caption(bool inEnglish, bool nmea) const {
    const char* en = nmea && englishNmea ? englishNmea : english;
    const char* ru = nmea && russianNmea ? russianNmea : russian;
    // Without an English text the Russian one is used in either language, so ProfferPONAVForm is
    // "PONAV" in both.
    const char* text = inEnglish && en ? en : ru;
    // UserPacketOtvetForm and Packet1DForm have neither text and get an empty string. The others
    // are decoded as UTF-8 because they contain Cyrillic.
    return text ? QString::fromUtf8(text) : QString();
}

// The extra is added only when scaling, so the size jumps just off 1.0: a width of 265 stays 265
// at 1.0 but becomes 331 + 15 = 346 at 1.25. A stored width of 0 would come out as the bare extra,
// so ask Rescales first.
int DialogEntry::ScaledWidth(double scale) const {
    // The comparison is exact on purpose: a scale of 1.001 already takes the second branch and
    // turns 265 into 280.
    return scale == 1.0 ? width : TruncTimes(width, scale) + widthExtra;
}

// The height's extra is 15 for every dialog, widthExtra having no part in it: 299 at 1.25 gives
// 373 + 15 = 388.
int DialogEntry::ScaledHeight(double scale) const {
    return scale == 1.0 ? height : TruncTimes(height, scale) + 15;
}

const std::vector<DialogEntry>& DialogCatalogue() {
    // Built at the first call, so code running during static initialization can use it too. The
    // language guarantees that Build runs once even if several threads arrive together.
    static const std::vector<DialogEntry> catalogue = Build();
    return catalogue;
}

// Searches in table order and compares with case, so class names must be unique: a second row of
// the same name would never be reached.
const DialogEntry* FindDialogEntry(const QString& className) {
    // The loop variable must stay a reference, because its address is returned; a copy would leave
    // the caller with a dangling pointer.
    for (const DialogEntry& s : DialogCatalogue())
        if (className == QLatin1String(s.className))
            return &s;
    // Null means that the name has no entry, so callers must test the result before using it.
    return nullptr;
}

} // namespace zc
