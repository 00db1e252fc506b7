/*
 * Turns the receiver's mode word into dialog texts and carries its CRC bit over to the link. The
 * handler registered for 0xC2 parses the word and has it formatted, which touches no state. Only
 * when texts come back does it write the three fields and then the link's CRC mode.
 */
#include "decoder/BinrMode.h"

#include "core/CPModuleMainForm.h"
#include "decoder/BinrDecoder.h"
#include "dialogs/PacketB2_C2.h"
#include "platform/Messages.h"

namespace zc {

namespace {

constexpr uint16_t kCrcBit = 0x02;
constexpr uint16_t kEllipsoidBit = 0x04;
constexpr uint16_t kRectangularBit = 0x08;
// The bits a word the Russian texts take may have: no bit 0, nothing above bit 3.
constexpr uint16_t kRussianWordBits = kCrcBit | kEllipsoidBit | kRectangularBit;

void ShowBinrModeWord(ComPortModuleForm& main, PacketB2_C2Form& dialog, uint16_t word) {
    const std::optional<BinrModeTexts> t = FormatBinrModeWord(word, main.Mode.LanguageEnglish == 1);
    if (!t) {
        TheMessages().show(QString::fromUtf8("Предупржление"),
                           QString::fromUtf8("Не правильное слово состояния!"), MsgIcon::Warning);
        return;
    }
    dialog.LabeledEdit1->setText(t->crc);
    dialog.LabeledEdit2->setText(t->height);
    dialog.LabeledEdit3->setText(t->position);
    main.Rx.CrcMode = t->crcMode; // from the next frame on, both ways
}

} // namespace

std::optional<BinrModeTexts> FormatBinrModeWord(uint16_t word, bool english) {
    // Word 0x0A passes in both languages: CRC on, geoid heights, rectangular coordinates. Word
    // 0x11 is refused in Russian, while in English its extra bits are ignored and it reads as OFF,
    // Geoide, BLH.
    if (!english && (word & ~kRussianWordBits) != 0)
        return std::nullopt;
    const bool crc = word & kCrcBit;
    const bool ellipsoid = word & kEllipsoidBit;
    const bool rectangular = word & kRectangularBit;
    BinrModeTexts t;
    t.crcMode = crc ? 1 : 0;
    if (english) {
        t.crc = crc ? "ON" : "OFF";
        t.height = ellipsoid ? "Ellipsoid" : "Geoide";
        t.position = rectangular ? "XYZ" : "BLH";
    } else {
        t.crc = QString::fromUtf8(crc ? "Разрешена" : "Запрещена");
        t.height = QString::fromUtf8(ellipsoid ? "Над эллипсоидом" : "Над геоидом");
        t.position = QString::fromUtf8(rectangular ? "Прямоугольные" : "Геодезические");
    }
    return t;
}

void InstallBinrModeAnswer(BinrDecoder& decoder, ComPortModuleForm& main, PacketB2_C2Form& dialog) {
    // The stored handler keeps plain pointers, so the main form and the dialog must live as long
    // as the decoder can call it.
    ComPortModuleForm* m = &main;
    PacketB2_C2Form* d = &dialog;
    decoder.OnAnswer(
        0xC2, [m, d](const Answer& a) { ShowBinrModeWord(*m, *d, ParseBinrModeWord(a.data)); });
}

} // namespace zc
