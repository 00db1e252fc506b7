// The software revision dialog (request 0x1B, answer 0x70): the receiver's channel count,
// identification and version texts and numbers. The decoder writes column 1 of its grid.
#pragma once

#include <cstdint>

#include "ui/Form.h"
#include "ui/StringGrid.h"

namespace zc {

class ComPortModuleForm;

class Packet1b_70Form : public Form {
    Q_OBJECT
public:
    explicit Packet1b_70Form(ComPortModuleForm& main);

    // Fills the form: column 0 the titles (by language at each showing), column 1 the answer's
    // values (rows 0 to 6), kept while the dialog is hidden.
    StringGrid* StringGrid1;

protected:
    void FormShow() override;

private:
    ComPortModuleForm& main_;
};

} // namespace zc
