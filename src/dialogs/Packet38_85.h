// The extrapolated position dialog (request 0x38, answers 0x85 and 0x41), the twin of the last
// position solution dialog.
#pragma once

#include "dialogs/Packet37_8441.h"

namespace zc {

class ComPortModuleForm;

class Packet38_85Form : public PositionSolutionForm {
    Q_OBJECT
public:
    explicit Packet38_85Form(ComPortModuleForm& main);
};

} // namespace zc
