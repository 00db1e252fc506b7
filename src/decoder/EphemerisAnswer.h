// The ephemeris answer 0x49: a GPS record (130 bytes) or a GLONASS record (93 bytes), told
// apart by length alone (the routing table counts every other length as a reception error).
// While the dialog is hidden an answer is dropped without a trace. While it is visible every
// answer raises AnswerReceived and restarts the main window's Timer1 for a full 3000 ms; a
// record is stored in the slot of its number and lights its lamp green; a number without a
// slot is stored nowhere.
#pragma once

#include "decoder/FrameView.h"

namespace zc {

class BinrDecoder;
class ComPortModuleForm;
class Packet19_49Form;

void ShowEphemerisAnswer(ComPortModuleForm& main, Packet19_49Form& dialog, const FrameView& data);

void InstallEphemerisAnswer(BinrDecoder& decoder, Packet19_49Form& dialog);

} // namespace zc
