/*
 * Each 0x42 answer runs from the handler through ParseChannelStatus into ShowChannelStatus, which
 * writes a six-cell group for each record that has a place in the grid. The same pass then updates
 * the dialog's answer state, so parsing and display must both finish before that state changes.
 */
#include "decoder/ChannelStatus.h"

#include "core/CPModuleMainForm.h"
#include "decoder/BinrDecoder.h"
#include "decoder/tables/ChannelCodes.h"
#include "decoder/tables/ChannelGrid.h"
#include "dialogs/Packet17_42.h"

namespace zc {

namespace {

constexpr size_t kRecordSize = 5;
constexpr int kGroupColumns = 6;

void ShowChannelStatus(ComPortModuleForm& main, Packet17_42Form& dialog,
                       const std::vector<ChannelStatusRecord>& records) {
    StringGrid& g = *dialog.StringGrid1;
    const bool english = main.Mode.LanguageEnglish == 1;
    for (size_t i = 0; i < records.size(); ++i) {
        const ChannelStatusRecord& r = records[i];
        const ChannelCell at = ChannelRecordCell(int(i), dialog.RowsPerGroup, kGroupColumns);
        // The whole six-cell group must fit: in a 12-column grid a group at column 6 is written
        // and one at column 12 is skipped.
        if (at.row >= g.rowCount() || at.column + kGroupColumns > g.columnCount())
            continue;
        // Codes 0x01 and 0x04 read the byte as unsigned, the others as signed: 0xF9 is 249 for
        // code 0x01 and -7 for code 0x02.
        const bool unsignedSatellite = r.code == 0x01 || r.code == 0x04;
        const int satellite = unsignedSatellite ? r.satellite : int(int8_t(r.satellite));
        g.SetCell(at.column, at.row, QString::number(i + 1));
        g.SetCell(at.column + 1, at.row,
                  SignalName(r.code, ChannelAnswer::Status42, satellite, english));
        // Under code 0x00 this cell is not written, so it keeps its earlier text.
        if (r.code != 0x00)
            g.SetCell(at.column + 2, at.row, QString::number(satellite));
        g.SetCell(at.column + 3, at.row, QString::number(r.snr));
        g.SetCell(at.column + 4, at.row, *ModeName(r.mode, ChannelAnswer::Status42, english));
        g.SetCell(at.column + 5, at.row,
                  *StateName(r.state, ChannelStateField::Status42, english));
    }
    // Set after the loop, so an answer with no records, or none that fits, still counts as an
    // answer.
    dialog.AnswerReceived = 1;
    dialog.UnansweredCount = 0;
}

} // namespace

std::vector<ChannelStatusRecord> ParseChannelStatus(const FrameView& d) {
    // Integer division drops a partial record: 12 bytes give two.
    std::vector<ChannelStatusRecord> records(d.size() / kRecordSize);
    for (size_t i = 0; i < records.size(); ++i) {
        const size_t k = kRecordSize * i;
        records[i] = {d.U8(k), d.U8(k + 1), d.U8(k + 2), d.U8(k + 3), d.U8(k + 4)};
    }
    return records;
}

void InstallChannelStatusAnswer(BinrDecoder& decoder, ComPortModuleForm& main,
                                Packet17_42Form& dialog) {
    ComPortModuleForm* m = &main;
    Packet17_42Form* d = &dialog;
    decoder.OnAnswer(0x42, [m, d](const Answer& a) {
        ShowChannelStatus(*m, *d, ParseChannelStatus(a.data));
    });
}

} // namespace zc
