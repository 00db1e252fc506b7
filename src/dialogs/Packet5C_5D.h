// The atmospheric corrections dialog (request 0x5C, answer 0x5D): the tropospheric and
// ionospheric corrections per satellite, one grid row each; the window grows and shrinks with
// the number of satellites. The periodic box is ticked at every showing and stays ticked when the
// dialog closes, so the receiver keeps sending.
#pragma once

#include <QCheckBox>
#include <QPushButton>

#include <cstdint>
#include <optional>
#include <vector>

#include "ui/Form.h"
#include "ui/LabeledEdit.h"
#include "ui/PeriodicRequest.h"
#include "ui/StringGrid.h"
#include "ui/UpDown.h"

namespace zc {

class ComPortModuleForm;

class Packet5C_5DForm : public Form {
    Q_OBJECT
public:
    explicit Packet5C_5DForm(ComPortModuleForm& main);

    QPushButton* bAtmo;                // the single request
    QCheckBox* cbAtmo;                 // the periodic output, unticked at design
    LabeledEdit* leAtmo;               // the rate, "1", digits only
    UpDown* udAtmo;                    // 1 .. 255
    StringGrid* sgAtmo;                // a row per satellite
    std::vector<uint8_t> RequestFrame; // 10 5C period 10 03
    uint8_t SingleAnswerWanted = 0;    // never set: the answers never tick the box
    PeriodicRequest* Periodic;

    // The grid's rows became `rows` (at least 1): the grid and the window fit them.
    void FitToRows(int rows);

protected:
    void FormShow() override;

private:
    std::optional<uint8_t> cbAtmoRate();
    void FitToContents();
    ComPortModuleForm& main_;
};

} // namespace zc
