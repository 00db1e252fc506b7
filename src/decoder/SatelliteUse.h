// The satellite use answer 0x47: 56 triples (grid column, grid row, state) that address the cells
// of the satellite use dialog's grid directly; state 1 writes "Allowed", 2 "Banned", any other
// state nothing, and a triple outside the grid is skipped.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

#include "decoder/FrameView.h"

namespace zc {

class BinrDecoder;
class ComPortModuleForm;
class Packet12_47Form;

constexpr size_t kSatelliteUseTriples = 56;

struct SatelliteUseCell {
    uint8_t column = 0, row = 0, state = 0;
};
// The triples of an accepted answer (168 data bytes), in order.
std::array<SatelliteUseCell, kSatelliteUseTriples> ParseSatelliteUse(const FrameView& d);

// The text of a state in the language, or an empty text for a state that writes nothing.
QString SatelliteUseText(uint8_t state, bool english);

void InstallSatelliteUseAnswer(BinrDecoder& decoder, ComPortModuleForm& main,
                               Packet12_47Form& dialog);

} // namespace zc
