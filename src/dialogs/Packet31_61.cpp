#include "dialogs/Packet31_61.h"

namespace zc {

Packet31_61Form::Packet31_61Form(ComPortModuleForm& main) : Form("Packet31_61Form"), main_(main) {
}

}  // namespace zc
