/*
 * Splits the satellites-in-view data into fixed-size records and shows them twice: in the sky plot
 * and as one grid row per satellite. The handler runs the parser first, and an empty result
 * switches the dialog to its label and ends there. Otherwise the grid is sized to the records, the
 * window is sized to the grid, and the cells are filled. A rejected frame reaches a separate
 * handler that touches neither view.
 */
#include "decoder/VisibleSatellites.h"

#include <cmath>

#include "core/CPModuleMainForm.h"
#include "decoder/BinrDecoder.h"
#include "dialogs/Packet24_52.h"

namespace zc {

namespace {

void ShowVisibleSatellites(ComPortModuleForm& main, Packet24_52Form& dialog,
                           Packet24_52Form_ris& skyPlot, RepaintCoalescer& display,
                           const Answer& a) {
    const std::vector<SkyPlotRecord> records = ParseVisibleSatellites(a.data);
    if (records.empty()) {
        // No satellites to report: only the label, nothing else changes.
        dialog.Label1->show();
        dialog.StringGrid1->hide();
        return;
    }
    StringGrid& g = *dialog.StringGrid1;
    g.show();
    dialog.Label1->hide();
    skyPlot.ShowSkyPlot(records);
    // One row more than the records, for the heading in row 0; record i therefore lands in row i +
    // 1.
    const int rows = static_cast<int>(records.size()) + 1;
    g.SetRowCount(rows);
    g.resize(g.width(), rows * (g.DefaultRowHeight() + 1) + 4);
    const double scale = main.Mode.DisplayScale;
    // Must follow the grid's resize, since it reads the new height. The scaled margin is cut to
    // whole pixels: 45 at a scale of 1.25 is 56.25 and becomes 56.
    dialog.resize(dialog.width(), static_cast<int>(std::trunc(45.0 * scale)) + g.y() + g.height() +
                                      dialog.CheckBox_ris->height());
    // The grid is handed to the decoder's repaint coalescer before the first cell is written; keep
    // this ahead of the loop.
    display.Hold(g);
    for (size_t i = 0; i < records.size(); ++i) {
        const SkyPlotRecord& r = records[i];
        const int row = static_cast<int>(i) + 1;
        // Column 0 is a running count from 1, independent of the satellite's own number in column
        // 2.
        g.SetCell(0, row, QString::number(row));
        g.SetCell(1, row, SatelliteSystemText(r.system));
        g.SetCell(2, row, SatelliteNumberText(r));
        g.SetCell(3, row, QString::number(r.elevation));
        g.SetCell(4, row, QString::number(r.azimuth));
        g.SetCell(5, row, QString::number(r.snr));
    }
    dialog.Periodic->AnswerAccepted();
}

} // namespace

std::vector<SkyPlotRecord> ParseVisibleSatellites(const FrameView& d) {
    std::vector<SkyPlotRecord> records;
    // Integer division drops an incomplete tail: 15 bytes give two records and the last byte is
    // not read. Fewer than 7 bytes give an empty vector, which the display treats as no
    // satellites.
    const size_t n = d.size() / kSatelliteInViewBytes;
    records.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const size_t k = i * kSatelliteInViewBytes;
        SkyPlotRecord r;
        r.system = d.U8(k);
        r.number = d.U8(k + 1);
        r.letter = d.U8(k + 2);
        r.elevation = d.U8(k + 3);
        // The azimuth is the record's one 16-bit field, since a single byte could not hold angles
        // above 255. It takes offsets 4 and 5, which puts the signal-to-noise ratio at 6.
        r.azimuth = d.U16(k + 4);
        r.snr = d.U8(k + 6);
        records.push_back(r);
    }
    return records;
}

QString SatelliteSystemText(uint8_t system) {
    switch (system) {
    case 1:
        return QStringLiteral("GPS");
    case 2:
        return QStringLiteral("GLN");
    case 4:
        return QStringLiteral("SBAS");
    case 8:
        return QStringLiteral("GLL");
    // Codes are matched whole, not as bit flags, so 3 is shown as "3" and not as a combination of
    // 1 and 2.
    default:
        return QString::number(system);
    }
}

QString SatelliteNumberText(const SkyPlotRecord& r) {
    // The same byte reads differently by system: 0xFF with number 5 gives "5/-1" for system 2 and
    // "5/FF" for the others.
    const QString letter = r.system == 2 ? QString::number(static_cast<int8_t>(r.letter))
                                         : QString::number(r.letter, 16).toUpper();
    return QString::number(r.number) + "/" + letter;
}

void InstallVisibleSatellitesAnswer(BinrDecoder& decoder, ComPortModuleForm& main,
                                    Packet24_52Form& dialog, Packet24_52Form_ris& skyPlot) {
    ComPortModuleForm* m = &main;
    Packet24_52Form* view = &dialog;
    Packet24_52Form_ris* plot = &skyPlot;
    // The coalescer belongs to the decoder, so its address is taken once here and kept by the
    // handler along with the form pointers. All of these objects must still exist when an answer
    // arrives.
    RepaintCoalescer* display = &decoder.Display();
    decoder.OnAnswer(0x52, [m, view, plot, display](const Answer& a) {
        ShowVisibleSatellites(*m, *view, *plot, *display, a);
    });
    // A length that is no whole number of records is counted; the periodic box still follows.
    decoder.OnRejected(0x52, [view](const ReceivedFrame&) { view->Periodic->AnswerAccepted(); });
}

} // namespace zc
