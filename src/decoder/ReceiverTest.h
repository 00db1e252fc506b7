// The receiver test answer 0x43: a one-byte progress answer (the test was started) or a
// six-byte result (kind, result flags, channel failure mask). Parsing is a plain function;
// InstallReceiverTestAnswer registers the handler that writes the receiver test dialog's memo
// and ChannelFailMask. A frame the length rule rejects is counted and changes nothing in the
// dialog.
#pragma once

#include <cstdint>

#include "decoder/FrameView.h"

namespace zc {

class BinrDecoder;
class ComPortModuleForm;
class Packet11_43Form;

struct ReceiverTestAnswer {
    bool result = false; // false: the progress answer
    uint8_t kind = 0;    // of a result: 0 (processor, memory, flash, interrupts, antenna) or 2
    uint8_t flags = 0;   // a set bit is a failure: bits 0 to 3 and 7
    uint32_t channelFailMask = 0;
};
// The data of an accepted answer: one byte (1) or six.
ReceiverTestAnswer ParseReceiverTest(const FrameView& d);

void InstallReceiverTestAnswer(BinrDecoder& decoder, ComPortModuleForm& main,
                               Packet11_43Form& dialog);

} // namespace zc
