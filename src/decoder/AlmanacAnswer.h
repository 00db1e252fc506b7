// The almanac answer 0x40: a no-almanac answer (system, number), a GPS record (60 bytes) or a
// GLONASS record (42 bytes), told apart by length alone. Every accepted answer raises the
// dialog's AnswerReceived first; a record is stored in the slot of its number and lights its
// lamp; a no-almanac answer greys its satellite's lamp. Handled whether the dialog is visible
// or not.
#pragma once

#include "decoder/FrameView.h"

namespace zc {

class BinrDecoder;
class Packet20_40Form;

// The answer's data bytes: 2, 60 or 42 (any other size only raises the flag).
void ShowAlmanacAnswer(Packet20_40Form& dialog, const FrameView& data);

void InstallAlmanacAnswer(BinrDecoder& decoder, Packet20_40Form& dialog);

} // namespace zc
