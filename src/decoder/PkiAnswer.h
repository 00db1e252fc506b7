// The correction-information receiver's status answer 0xE8 (to the request 0xD8 of the PKI
// control form), accepted at every length.
#pragma once

#include <cstdint>
#include <optional>

#include "decoder/FrameView.h"

namespace zc {

class BinrDecoder;
class PKI_ControlForm;

// The status byte D[0]; none for a frame that carries no data byte by the link's CRC mode (the
// CRC block is no answer).
std::optional<uint8_t> ParsePkiStatus(const ReceivedFrame& f);

// Label6 := "Ответ: " and the status in decimal; a frame without a status leaves it.
void InstallPkiAnswer(BinrDecoder& decoder, PKI_ControlForm& form);

} // namespace zc
