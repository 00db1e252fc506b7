// The datum dialog (request 0xA2, answer 0xA3): queries a user datum of the receiver by its
// number, or sets its nine transformation parameters and its name. The decoder writes the answer
// into GroupBox2, which a full answer shows and every close hides again.
#pragma once

#include <QPushButton>

#include <optional>

#include "ui/Form.h"
#include "ui/GroupBox.h"
#include "ui/LabeledEdit.h"
#include "ui/StringGrid.h"
#include "ui/UpDown.h"

namespace zc {

class ComPortModuleForm;

class Packeta2_a3Form : public Form {
    Q_OBJECT
public:
    explicit Packeta2_a3Form(ComPortModuleForm& main);

    GroupBox* GroupBox1;       // the request
    LabeledEdit* LabeledEdit2; // datum number, 0 .. 255
    UpDown* UpDown1;
    StringGrid* StringGrid2;   // the values to set, column 1 of rows 1 to 9, editable
    LabeledEdit* LabeledEdit4; // datum name, at most six characters
    GroupBox* GroupBox2;       // the answer, hidden until a full answer
    LabeledEdit* LabeledEdit3; // answered number
    StringGrid* StringGrid3;   // answered values
    LabeledEdit* LabeledEdit1; // answered name
    QPushButton* Button1;      // query
    QPushButton* Button2;      // set

    void Button1Click();
    void Button2Click();

    // The check of one typed value: a decimal number with '.' as its point (read so whatever the
    // locale) within the range of a 32-bit float. Its value, or its message shown and nullopt.
    std::optional<double> CheckDatumText(const QString& text) const;

protected:
    void FormShow() override;
    void FormClose() override;

private:
    // The datum number of LabeledEdit2, or its message shown (and "1" in the field for a number
    // beyond 255) and nullopt.
    std::optional<uint8_t> DatumNumber();
    ComPortModuleForm& main_;
};

} // namespace zc
