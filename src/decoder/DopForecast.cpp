/*
 * An accepted 0xC1 answer becomes a list of intervals, and the grid and window are sized to it
 * before the cells are filled. A rejected one goes to a separate handler that leaves the dialog's
 * contents as they were.
 */
#include "decoder/DopForecast.h"

#include <QLabel>
#include <QPushButton>

#include "decoder/AnswerText.h"
#include "decoder/BinrDecoder.h"
#include "dialogs/PacketB1_C1.h"
#include "platform/Messages.h"
#include "ui/StringGrid.h"

namespace zc {

std::vector<ForecastInterval> ParseDopForecast(const FrameView& d) {
    // The count byte limits the list to 255 rows, and the reads below depend on the decoder having
    // matched the length to it.
    std::vector<ForecastInterval> rows(d.U8(0));
    for (size_t i = 0; i < rows.size(); ++i) {
        const size_t at = 1 + 12 * i;
        rows[i] = {d.F32(at), d.U32(at + 4), d.U32(at + 8)};
    }
    return rows;
}

void ShowDopForecast(PacketB1_C1Form& dialog, const std::vector<ForecastInterval>& rows) {
    StringGrid& g = *dialog.StringGrid1;
    if (rows.empty()) {
        dialog.Label1->setVisible(true);
        g.setVisible(false);
        return;
    }
    // One row more than the intervals, because row 0 is not filled here.
    const int count = static_cast<int>(rows.size()) + 1;
    g.SetRowCount(count);
    // Each row takes its height plus one pixel: three intervals at a height of 24 give 4 * 25 + 4
    // = 104.
    g.resize(g.width(), count * (g.DefaultRowHeight() + 1) + 4);
    // Read after the resize, since it needs the grid's new height.
    const int a = g.y() + g.height();
    const int b = dialog.Button1->y() + dialog.Button1->height() + 40;
    dialog.Label1->setVisible(false);
    g.setVisible(true);
    // b already includes its margin of 40 and a does not: with b at 280, a grid ending at 300
    // gives 340, and one ending at 270 gives 280.
    dialog.resize(dialog.width(), a > b ? a + 40 : b);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const ForecastInterval& r = rows[static_cast<size_t>(i)];
        g.SetCell(0, i + 1, QString::number(i + 1));
        // A GDOP that is not finite has no text; its cell keeps what it showed.
        SetCellIf(g, 1, i + 1, FixedText(r.gdop, 3));
        g.SetCell(2, i + 1, QString::number(r.start));
        g.SetCell(3, i + 1, QString::number(r.end));
    }
}

void InstallDopForecastAnswer(BinrDecoder& decoder, PacketB1_C1Form& dialog) {
    PacketB1_C1Form* d = &dialog;
    decoder.OnAnswer(0xC1, [d](const Answer& a) { ShowDopForecast(*d, ParseDopForecast(a.data)); });
    // The counter has its error already; the operator is told as well, in every language.
    decoder.OnRejected(0xC1, [](const ReceivedFrame&) {
        TheMessages().show("Error", QString::fromUtf8("Длина пакета ошибочна!!!"), MsgIcon::Warning);
    });
}

} // namespace zc
