// The group-delay calibration dialog (request 0xA0, answer 0xA1), service mode only: starts a
// full or a background calibration of the receiver's channels (a full one optionally repeated),
// cancels it, asks for, edits and sends the eight group-delay tables, has the receiver store
// them, and saves tables 1 to 6 to, or loads them from, a calibration tables file
// (service/DelayTableFile.h). Each table has a sheet with its grid of 22 values and its plot.
//
// The decoder's 0xA1 handler (service/DelayCalibration.h) stores each received table in the main
// window's DelayTable and draws it with DrawDelayTable; on a finished calibration it repeats the
// start request of a cyclic run.
#pragma once

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Scheduler.h"
#include "ui/Form.h"
#include "ui/LabeledEdit.h"
#include "ui/StringGrid.h"
#include "ui/UpDown.h"

namespace zc {

class ComPortModuleForm;

// A plot: a picture of 480 x 500 pixels that keeps what was drawn on it.
class DelayPlot : public QWidget {
public:
    static constexpr int kWidth = 480, kHeight = 500;
    DelayPlot(const char* name, QWidget* parent);
    QImage& Picture() { return picture_; }
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage picture_;
};

// The scale of a plot between Y1 and Y2 (Y2 above Y1): s = 480 / (Y2 - Y1) as a 32-bit float
// (pixels per unit), and the horizontal grid lines of a full repaint, each with its pixel row
// and its label.
struct DelayPlotScale {
    int64_t low = 0;
    float s = 0;
    struct Line {
        int y;
        int64_t label;
        int labelY;
    };
    std::vector<Line> lines;
};
DelayPlotScale DelayPlotScaleOf(int64_t y1, int64_t y2);
// The automatic Y1 and Y2 of a table's column: rows 0..19 without rows 6 and 14, each end
// truncated, cut to a multiple of 5 toward zero and widened by 6.
std::pair<int64_t, int64_t> DelayAutoRange(const std::array<std::array<float, 8>, 22>& table,
                                           int t);

class Packeta0_a1TabForm : public Form {
    Q_OBJECT
public:
    static constexpr int kTables = 8;
    explicit Packeta0_a1TabForm(ComPortModuleForm& main);
    ~Packeta0_a1TabForm() override;

    // Per table t = 0..7 (sheet "Таблица №" t + 1).
    QTabWidget* PageControl1;
    std::array<QWidget*, kTables> TabSheet{};
    std::array<StringGrid*, kTables> Grid{};       // StringGrid1 ..
    std::array<DelayPlot*, kTables> Image{};       // Image1 ..
    std::array<QPushButton*, kTables> AskButton{}; // "Запрос": Button1, Button7 ..
    std::array<QPushButton*, kTables> SetButton{}; // "Установка": Button5, Button8 ..
    std::array<QPushButton*, kTables> LoadButton{}; // Button6, Button9 .. (only the first shown)
    std::array<LabeledEdit*, kTables> Y1Edit{};    // LabeledEdit3, 5 .. 17
    std::array<LabeledEdit*, kTables> Y2Edit{};    // LabeledEdit4, 6 .. 18
    std::array<QCheckBox*, kTables> AutoBox{};     // cbAuto1 ..

    // The bottom panel.
    QLabel* StaticText1;
    QPushButton* Button3;      // "Полная": full calibration
    QPushButton* Button4;      // "Фоновая": background calibration
    QPushButton* Button2;      // "Отмена"
    QPushButton* Button28;     // store the tables in the receiver
    QPushButton* Button29;     // save to the file
    QCheckBox* CheckBox2;      // cyclic
    LabeledEdit* LabeledEdit2; // cycle count
    QCheckBox* CheckBox1;      // with an averaging count
    LabeledEdit* LabeledEdit1; // averaging count
    UpDown* UpDown1;
    QLabel* Label1;
    QCheckBox* CheckBox3;      // "В файл": finished calibrations go to the results file

    // What the 0xA1 handler reads and the buttons set.
    uint8_t CyclicCalibration = 0;
    uint8_t BackgroundCalibration = 0;
    int32_t CycleCount = 1;
    int32_t StartRequestLength = 0;
    // The full calibration's start request as it was sent, which a cyclic run repeats.
    std::vector<uint8_t> StartRequest;
    std::array<uint8_t, kTables> RedrawNeeded{};
    std::array<int32_t, kTables> AutoRangeLow{};
    std::array<int32_t, kTables> AutoRangeHigh{};
    // The length of the text the last cell-edit event of any grid carried.
    int LastEditLength = 0;

    void Button2Click(); // cancel
    void Button3Click(); // full
    void Button4Click(); // background
    void Button28Click(); // store the tables
    void Button29Click(); // save to the file
    void ButtonLoad();    // load from a file and send tables 1 to 6 twice each
    void AskTable(int t); // the "Запрос" button of table t + 1
    void SendDelayTable(int t);
    void DrawDelayTable(int t);
    void SetDelayCell(int t, int row, const QString& text);
    // A cell-edit event of grid t + 1.
    void GridEditText(int t, int row, const QString& text);
    void AutoClick(int t);
    // The Y1 (second false) or Y2 edit of table t + 1 was left.
    void YEditExit(int t, bool second);
    void CheckBox1Click();
    void CheckBox2Click();
    // A load is sending its tables.
    bool Loading() const { return loadStep_ >= 0; }

protected:
    void FormShow() override;
    void FormClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The averaging byte of a start request when CheckBox1 is ticked (its message shown and
    // none when the text is refused); `ok` false when refused.
    std::optional<uint8_t> Averaging(bool* ok);
    // Sends 10 A0 kind [averaging] 10 03 from TemplateA0; true when it went out.
    bool SendStart(uint8_t kind, std::optional<uint8_t> averaging);
    void SetGridTitles(int t);
    void LoadStep();
    void EnableLoad(bool on);
    ComPortModuleForm& main_;
    int loadStep_ = -1; // the next of the twelve sends, -1 when no load runs
    Scheduler::TaskId loadTask_ = 0;
    QString fileName_; // the file dialog's last name
    bool exiting_ = false;
};

} // namespace zc
