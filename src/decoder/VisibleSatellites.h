// The satellites-in-view answer 0x52: one 7-byte record per satellite (system code, number,
// GLONASS frequency letter or code, elevation, azimuth, signal-to-noise ratio). An answer of L 4
// or 8 has no satellites. InstallVisibleSatellitesAnswer registers the handlers that fill the
// dialog's grid, fit the grid and the window to the records and redraw the sky plot.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

#include "decoder/FrameView.h"
#include "dialogs/Packet24_52_ris.h"

namespace zc {

class BinrDecoder;
class ComPortModuleForm;
class Packet24_52Form;

constexpr size_t kSatelliteInViewBytes = 7;

// Every whole record the view holds.
std::vector<SkyPlotRecord> ParseVisibleSatellites(const FrameView& d);

// The satellite-system codes of the record: the grid's system text ("GPS", "GLN", "SBAS",
// "GLL", any other code in decimal) and its number text (n/letter: the GLONASS letter signed,
// every other code's byte in upper-case hex).
QString SatelliteSystemText(uint8_t system);
QString SatelliteNumberText(const SkyPlotRecord& r);

void InstallVisibleSatellitesAnswer(BinrDecoder& decoder, ComPortModuleForm& main,
                                    Packet24_52Form& dialog, Packet24_52Form_ris& skyPlot);

} // namespace zc
