/*
 * Turns one decoded calibration answer into its effects, chosen by the answer's kind in
 * ShowDelayCalibration. A received table goes through StoreTable into the main window's
 * DelayTable, and a later finished answer writes its record from there, so the results depend on
 * the answers arriving in that order. The count of finished cycles is kept in the main window,
 * while the cycle limit, the flags and the start request are read from the dialog.
 */
#include "service/DelayCalibration.h"

#include "core/CPModuleMainForm.h"
#include "platform/Messages.h"
#include "service/DelayTableFile.h"
#include "service/Packeta0_a1Tab.h"

namespace zc {

namespace {

const char kCaptionHead[] = "Запрос результатов калибровки ГВЗ (A0->A1)";

// The results file's failure: the caption carries the failure, the text the general word.
void ResultsFileFailed() {
    TheMessages().show("Can't open file", "Error!", MsgIcon::Warning);
}

void AppendResults(const ComPortModuleForm& main, const QByteArray& bytes) {
    if (!AppendToFile(DelayResultsPath(main), bytes))
        ResultsFileFailed();
}

// Stores a received table (a number outside 1..8 stores nothing) and draws it.
void StoreTable(ComPortModuleForm& main, Packeta0_a1TabForm& dialog, int table,
                const std::vector<float>& values) {
    // Table numbers start at 1 and columns at 0, so table 8 fills column 7 and a received 0 would
    // otherwise index column -1.
    if (table < 1 || table > kDelayTables)
        return;
    // A short answer updates only its own rows; the rows below keep their earlier values.
    const size_t n = std::min(values.size(), size_t(kDelayRows));
    for (size_t r = 0; r < n; ++r)
        main.Data.DelayTable[r][table - 1] = static_cast<float>(values[r] * 1e6);
    dialog.DrawDelayTable(table - 1);
}

} // namespace

QString DelayCaptionProgress(int table) {
    return QString::fromUtf8(kCaptionHead) +
           QString::fromUtf8(" - Калибровка каналов... Таблица №") + QString::number(table);
}

QString DelayCaptionFinished() {
    return QString::fromUtf8(kCaptionHead) + QString::fromUtf8(" - Калибровка закончена.");
}

QString DelayResultsPath(const ComPortModuleForm& main) {
    return main.Mode.StartDirectory + "/gdt.txt";
}

void ShowDelayCalibration(ComPortModuleForm& main, Packeta0_a1TabForm& dialog,
                          const DelayCalibrationAnswer& a) {
    using Kind = DelayCalibrationAnswer::Kind;
    switch (a.kind) {
    case Kind::Finished:
        TheMessages().show("Information", QString::fromUtf8("Калибровка закончена!!!"),
                           MsgIcon::None);
        dialog.setWindowTitle(DelayCaptionFinished());
        if (dialog.CheckBox3->isChecked())
            AppendResults(main, DelayRecord(main.Data.DelayTable));
        if (dialog.CyclicCalibration != 0) {
            // Counting comes before the comparison: from 0 with a CycleCount of 3, the first two
            // finishes send the request again and the third stops, as 3 < 3 is false.
            ++main.Data.CalibrationCycle;
            // The start request the full-calibration button sent, whatever went out since.
            if (main.Data.CalibrationCycle < dialog.CycleCount && !dialog.StartRequest.empty())
                main.SendBinrPacket(dialog.StartRequest, dialog.StartRequest.size());
        }
        break;
    case Kind::Progress:
        dialog.setWindowTitle(DelayCaptionProgress(a.table));
        break;
    case Kind::Result:
        // StoreTable's own check comes too late for the file, so the number is tested here as
        // well.
        if (dialog.BackgroundCalibration == 1 && a.table >= 1 && a.table <= kDelayTables) {
            std::vector<float> stored(a.values.size());
            for (size_t r = 0; r < a.values.size(); ++r)
                stored[r] = static_cast<float>(a.values[r] * 1e6);
            AppendResults(main, DelayBackgroundBlock(a.table, stored.data(),
                                                     static_cast<int>(stored.size())));
        }
        StoreTable(main, dialog, a.table, a.values);
        break;
    case Kind::Stored:
        StoreTable(main, dialog, a.table, a.values);
        break;
    case Kind::Other:
        break;
    }
}

} // namespace zc
