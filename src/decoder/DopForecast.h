// The GDOP forecast answer (0xC1): a count and one 12-byte record per forecast interval, shown
// in the forecast dialog's grid, which grows with the rows and the window with it. A length that
// does not match its count is counted by the decoder and also shown in a message box.
#pragma once

#include <cstdint>
#include <vector>

#include "decoder/FrameView.h"

namespace zc {

class BinrDecoder;
class PacketB1_C1Form;

struct ForecastInterval {
    float gdop = 0;
    uint32_t start = 0;
    uint32_t end = 0;
};
// The records of an accepted answer (as many as its count byte says).
std::vector<ForecastInterval> ParseDopForecast(const FrameView& d);

// Fills the dialog: the label for an answer without intervals, else the rows, the grid's height
// and the window's.
void ShowDopForecast(PacketB1_C1Form& dialog, const std::vector<ForecastInterval>& rows);

void InstallDopForecastAnswer(BinrDecoder& decoder, PacketB1_C1Form& dialog);

} // namespace zc
