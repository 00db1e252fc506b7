#include "dialogs/Packet37_8441.h"

namespace zc {

Packet37_8441Form::Packet37_8441Form(ComPortModuleForm& main) : Form("Packet37_8441Form"), main_(main) {
}

}  // namespace zc
