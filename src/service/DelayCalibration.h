// What the 0xA1 answers of the group-delay calibration do, whether the dialog is visible or not:
// progress and finished texts in the dialog's caption, the finished message, the tables stored
// in the main window's DelayTable and drawn, the results file "gdt.txt" in the start directory
// (a record of tables 1 to 6 at each finished calibration while "В файл" is ticked, a block of
// each result table during a background calibration), and the repeat of a cyclic run's start
// request. The decoder parses the frame (decoder/DelayCalibrationAnswer.h) and hands over the
// plain answer.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace zc {

class ComPortModuleForm;
class Packeta0_a1TabForm;

struct DelayCalibrationAnswer {
    enum class Kind : uint8_t { Finished, Progress, Result, Stored, Other };
    Kind kind = Kind::Other;
    uint8_t table = 0;         // the table number as received (1..8 is a table)
    std::vector<float> values; // wire values, row 0 first, at most 22
};

// The caption's texts.
QString DelayCaptionProgress(int table);
QString DelayCaptionFinished();
// The results file of the start directory.
QString DelayResultsPath(const ComPortModuleForm& main);

void ShowDelayCalibration(ComPortModuleForm& main, Packeta0_a1TabForm& dialog,
                          const DelayCalibrationAnswer& answer);

} // namespace zc
