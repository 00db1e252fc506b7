// The GLONASS time parameters dialog (request 0xDB, answer 0xEB). Its periodic protocol is its
// own: every showing starts the output at rate 1 and every close stops it, whatever the box
// says; the box sends only when the operator changes it, and a rate out of range leaves it
// ticked. The decoder hands each 0xEB answer to ShowReplyEB.
#pragma once

#include <QCheckBox>
#include <QPushButton>

#include <cstdint>

#include "decoder/FrameView.h"
#include "ui/Form.h"
#include "ui/LabeledEdit.h"
#include "ui/PeriodicRequest.h"
#include "ui/StringGrid.h"
#include "ui/UpDown.h"

namespace zc {

class ComPortModuleForm;

class PacketDB_EBForm : public Form {
    Q_OBJECT
public:
    explicit PacketDB_EBForm(ComPortModuleForm& main);

    QPushButton* Button1;      // the single request
    QCheckBox* CheckBox1;      // the periodic output, ticked at design
    LabeledEdit* LabeledEdit1; // the rate, "1"; takes digits and Backspace only
    UpDown* UpDown1;           // steps the rate, 1 .. 255
    // Column 1 rows 1 to 9: Tc, Tgps, Na, N4, validity of 1 to 4, KP, B1, B2, validity of 6 to 8.
    StringGrid* StringGrid1;

    // A 0xEB answer (10 EB data ...) of its 26 data bytes: column 1 of the grid; nothing else.
    void ShowReplyEB(const ReceivedFrame& frame);
    void CheckBox1Click();

protected:
    void FormShow() override;

private:
    ComPortModuleForm& main_;
    // The shared periodic piece gives the show and close sends and the single request; this
    // protocol has no single-answer flag, so the piece's flag is a private one nobody reads.
    uint8_t unusedSingleFlag_ = 0;
    PeriodicRequest* periodic_;
};

} // namespace zc
