// The main preferences answer 0x51: the navigation-system set, datum, elevation mask, minimum
// SNR, RMS mask and filtration factor. Parsing and texts are plain functions;
// InstallMainPreferencesAnswer registers the handler that writes the answer panel of the main
// preferences dialog, visible or not. A frame the length rule rejects is counted and changes
// nothing.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "decoder/FrameView.h"

namespace zc {

class BinrDecoder;
class ComPortModuleForm;
class Packet0d_51Form;

struct MainPreferencesAnswer {
    uint8_t navSystems = 0; // a NavSystemNames code
    uint8_t reserved = 0;
    uint8_t datum = 0;         // a DatumNames code
    uint8_t elevationMask = 0; // degrees
    uint8_t minSnr = 0;
    uint16_t rmsMask = 0;
    float filtration = 0;
};
// The 11 data bytes of an accepted answer.
MainPreferencesAnswer ParseMainPreferences(const FrameView& d);

// The texts of the panel's seven fields; a name or value that is absent leaves its field as it
// is (a code without a name, a factor that is not finite).
struct MainPreferencesTexts {
    std::optional<QString> navSystems; // LabeledEdit1
    QString reserved;                  // LabeledEdit2
    std::optional<QString> datum;      // LabeledEdit3
    QString elevationMask;             // LabeledEdit7
    QString minSnr;                    // LabeledEdit5
    QString rmsMask;                   // LabeledEdit4
    std::optional<QString> filtration; // LabeledEdit6
};
MainPreferencesTexts FormatMainPreferences(const MainPreferencesAnswer& a, bool english);

// The general text of a number: the shortest decimal text of at most 15 significant digits, with
// a point; an exponent only for very large or very small magnitudes. None when not finite.
std::optional<QString> GeneralFloatText(double v);

void InstallMainPreferencesAnswer(BinrDecoder& decoder, ComPortModuleForm& main,
                                  Packet0d_51Form& dialog);

} // namespace zc
