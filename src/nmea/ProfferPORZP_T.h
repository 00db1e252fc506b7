// The correction-information receiver's test dialog ("$PORZP,T" and its RZP T answer).
#pragma once

#include "ui/Form.h"
#include "ui/StringGrid.h"

namespace zc {

class ComPortModuleForm;

class ProfferPORZP_TForm : public Form {
    Q_OBJECT
public:
    explicit ProfferPORZP_TForm(ComPortModuleForm& main);

    // Column 0 the titles; column 1, rows 1 to 4: test results, software version, monitor
    // version, Xilinx version.
    StringGrid* StringGrid1;

private:
    ComPortModuleForm& main_;
};

} // namespace zc
