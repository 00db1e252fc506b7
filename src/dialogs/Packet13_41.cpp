#include "dialogs/Packet13_41.h"

namespace zc {

Packet13_41Form::Packet13_41Form(ComPortModuleForm& main) : Form("Packet13_41Form"), main_(main) {
}

}  // namespace zc
