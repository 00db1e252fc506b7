// The correction-information receiver's channel synchronisation window (RZP S answers).
#pragma once

#include "ui/Form.h"
#include "ui/StringGrid.h"

namespace zc {

class ComPortModuleForm;

class ProfferPORZP_SForm : public Form {
    Q_OBJECT
public:
    explicit ProfferPORZP_SForm(ComPortModuleForm& main);

    // Column 0 the titles; column 1, rows 1 to 4: the synchronisation of channels 1 to 4.
    StringGrid* StringGrid1;

private:
    ComPortModuleForm& main_;
};

} // namespace zc
