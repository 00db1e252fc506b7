// The BINR mode answer 0xC2: the receiver's mode word (bit 1 the CRC block, bit 2 heights above
// the ellipsoid, bit 3 rectangular coordinates). It is the one answer that steers the link: an
// accepted word sets the link's CRC mode for every following frame. In Russian only the words
// 0, 2, ..., 14 are taken; any other word is reported with a warning and changes nothing.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "decoder/FrameView.h"

namespace zc {

class BinrDecoder;
class ComPortModuleForm;
class PacketB2_C2Form;

// What an accepted word shows in the dialog's three answer fields, and the CRC mode it sets.
struct BinrModeTexts {
    QString crc, height, position;
    uint8_t crcMode = 0;
};
// The texts of a word in the language, or none for a word the Russian texts do not take.
std::optional<BinrModeTexts> FormatBinrModeWord(uint16_t word, bool english);

// The data of an accepted answer: the word, u16 little-endian.
inline uint16_t ParseBinrModeWord(const FrameView& d) {
    return d.U16(0);
}

void InstallBinrModeAnswer(BinrDecoder& decoder, ComPortModuleForm& main, PacketB2_C2Form& dialog);

} // namespace zc
