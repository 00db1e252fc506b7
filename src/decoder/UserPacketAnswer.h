// The last step of the response decoder: an answer that the user-packet gate lets through is
// shown in the answer window, decoded by the answer lines of the packet sent last, read again
// from the user packet file at every answer (transfer/UserPacketFile.h). An answer without data
// bytes (L 4, or 8 with the CRC block in CRC mode) or to a packet without an answer shows
// "Пакет данных не содержит"; a field that does not lie wholly within the data leaves its value
// empty, and a row the file gives outside the grid writes nothing.
#pragma once

#include "decoder/FrameView.h"

namespace zc {

class BinrDecoder;
class ComPortModuleForm;
class UserPacketForm;
class UserPacketOtvetForm;

void ShowUserAnswer(ComPortModuleForm& main, const UserPacketForm& packets,
                    UserPacketOtvetForm& window, const ReceivedFrame& frame);

void InstallUserPacketAnswer(BinrDecoder& decoder, ComPortModuleForm& main, UserPacketForm& packets,
                             UserPacketOtvetForm& window);

} // namespace zc
