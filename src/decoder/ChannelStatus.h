// The channel status answer 0x42: five bytes per receiver channel (signal code, satellite or
// GLONASS letter, signal-to-noise ratio, mode, pseudorange state), shown in the channel status
// dialog's grid; every accepted answer also tells that dialog's setting runs that the receiver
// answered.
#pragma once

#include <cstdint>
#include <vector>

#include "decoder/FrameView.h"

namespace zc {

class BinrDecoder;
class ComPortModuleForm;
class Packet17_42Form;

struct ChannelStatusRecord {
    uint8_t code = 0;
    uint8_t satellite = 0;
    uint8_t snr = 0;
    uint8_t mode = 0;
    uint8_t state = 0;
};
// The records of an accepted answer (the routing table passes only whole records).
std::vector<ChannelStatusRecord> ParseChannelStatus(const FrameView& d);

void InstallChannelStatusAnswer(BinrDecoder& decoder, ComPortModuleForm& main,
                                Packet17_42Form& dialog);

} // namespace zc
