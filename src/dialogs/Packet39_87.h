// The receiver channels info dialog (request 0x39, answer 0x87): what every channel does, in a
// grid of two column groups, once or as a periodic output. Selecting a status cell of the first
// group spells its status word out bit by bit in a pop-up beside the pointer.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cstdint>

#include "ui/Form.h"
#include "ui/GroupBox.h"
#include "ui/PeriodicRequest.h"
#include "ui/StringGrid.h"
#include "ui/UpDown.h"

namespace zc {

class ComPortModuleForm;

class Packet39_87Form : public Form {
    Q_OBJECT
public:
    explicit Packet39_87Form(ComPortModuleForm& main);

    GroupBox* GroupBox1;  // the request controls, above the grid
    QPushButton* Button1; // the single request
    QCheckBox* CheckBox2; // the periodic output
    QLabel* Label1;
    QLineEdit* MaskEdit1; // the rate, 1 .. 255
    UpDown* UpDown1;
    // 18 columns, two groups of 9; row 0 the titles, records from row 1.
    StringGrid* StringGrid1;
    QPlainTextEdit* mSign; // the status-bit pop-up, over the grid (its place in grid pixels)

    uint8_t SingleAnswerWanted = 0;
    int32_t RowsPerGroup = 0; // records in the first column group, set at every showing
    // The periodic protocol of the controls above; the decoder reports each 0x87 to it.
    PeriodicRequest* Periodic;

    // The pointer moved over the grid to (x, y), in the grid's pixels.
    void StringGrid1MouseMove(int x, int y);
    void StringGrid1SelectCell(int column, int row);

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ComPortModuleForm& main_;
    int mouseX_ = 0, mouseY_ = 0;
};

// The lines of the status-bit pop-up for a status word.
QStringList StatusBitLines(uint16_t word);

} // namespace zc
