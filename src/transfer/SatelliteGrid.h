// The satellite rows of the almanac and ephemeris dialogs: a row of 32 GPS buttons over their
// lamps, a row of 24 GLONASS buttons over theirs. The buttons and lamps stand on a 16-pixel pitch
// and are as wide and high as the pitch, so that neighbours touch without covering each other;
// the buttons' numbers are drawn a little smaller than the form font to fit.
#pragma once

#include <QPushButton>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "ui/Layout.h"

namespace zc {

class Form;

struct SatelliteRows {
    int gpsButtonTop;
    int gpsLampTop;
    int glonassButtonTop;
    int glonassLampTop;
};

// The button k (1..56) that stands for a satellite; the dialog decides the numbering.
using SatelliteButtonOf = int (*)(uint8_t system, int number);

// The places of Button1..Button56 (texts "1".."32" and "1".."24") and Image1..Image56.
std::vector<ControlPlace> SatelliteGridPlaces(const SatelliteRows& rows,
                                              SatelliteButtonOf buttonOf);

// Button1..Button56 on the form (index k; index 0 unused), each calling `clicked(k)`.
std::array<QPushButton*, 57> NewSatelliteButtons(Form& form, std::function<void(int)> clicked);

} // namespace zc
