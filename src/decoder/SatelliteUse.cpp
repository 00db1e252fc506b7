/*
 * Decodes the satellite use answer into grid cells and writes a word for each state that has one.
 * The registered handler parses the whole answer first, then walks the triples in order, so for a
 * repeated cell the last triple with a text wins.
 */
#include "decoder/SatelliteUse.h"

#include "core/CPModuleMainForm.h"
#include "decoder/BinrDecoder.h"
#include "dialogs/Packet12_47.h"
#include "ui/DialogTexts.h"

namespace zc {

namespace {

constexpr LanguagePairTable kAllowed = {"  Разр", "Allowed"};
constexpr LanguagePairTable kBanned = {"  Запр", "Banned"};

void ShowSatelliteUse(ComPortModuleForm& main, Packet12_47Form& dialog,
                      const std::array<SatelliteUseCell, kSatelliteUseTriples>& cells) {
    StringGrid& g = *dialog.StringGrid1;
    const bool english = main.Mode.LanguageEnglish == 1;
    for (const SatelliteUseCell& c : cells) {
        // Positions come from the device, so they are checked against the grid's present size
        // before the write.
        if (c.column >= g.columnCount() || c.row >= g.rowCount())
            continue;
        const QString text = SatelliteUseText(c.state, english);
        // A state without a text leaves the cell's earlier content in place.
        if (!text.isEmpty())
            g.SetCell(c.column, c.row, text);
    }
}

} // namespace

std::array<SatelliteUseCell, kSatelliteUseTriples> ParseSatelliteUse(const FrameView& d) {
    std::array<SatelliteUseCell, kSatelliteUseTriples> cells{};
    // Triple j starts at byte 3 * j; the last, j = 55, takes bytes 165 to 167.
    for (size_t j = 0; j < cells.size(); ++j)
        cells[j] = {d.U8(3 * j), d.U8(3 * j + 1), d.U8(3 * j + 2)};
    return cells;
}

QString SatelliteUseText(uint8_t state, bool english) {
    switch (state) {
    case 1:
        return PairText(kAllowed, english);
    case 2:
        return PairText(kBanned, english);
    default:
        return {};
    }
}

void InstallSatelliteUseAnswer(BinrDecoder& decoder, ComPortModuleForm& main,
                               Packet12_47Form& dialog) {
    ComPortModuleForm* m = &main;
    Packet12_47Form* d = &dialog;
    decoder.OnAnswer(
        0x47, [m, d](const Answer& a) { ShowSatelliteUse(*m, *d, ParseSatelliteUse(a.data)); });
}

} // namespace zc
