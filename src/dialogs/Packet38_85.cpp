#include "dialogs/Packet38_85.h"

namespace zc {

// Unlike its twin, ticking the box leaves SingleAnswerWanted as it is.
Packet38_85Form::Packet38_85Form(ComPortModuleForm&)
    : PositionSolutionForm("Packet38_85Form", {}) {}

} // namespace zc
