// The beacon channel status window of the correction-information receiver (MSS sentences).
#pragma once

#include "ui/Form.h"
#include "ui/StringGrid.h"

namespace zc {

class ComPortModuleForm;

class ProfferCRMSSForm : public Form {
    Q_OBJECT
public:
    explicit ProfferCRMSSForm(ComPortModuleForm& main);

    // Column 0 the titles, columns 1 to 4 one beacon channel each; rows 1 to 5 signal strength,
    // signal-to-noise ratio, frequency, bit rate and channel number.
    StringGrid* StringGrid1;

private:
    ComPortModuleForm& main_;
};

} // namespace zc
