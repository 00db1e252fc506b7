#include "dialogs/Packet12_47.h"

namespace zc {

Packet12_47Form::Packet12_47Form(ComPortModuleForm& main) : Form("Packet12_47Form"), main_(main) {
}

}  // namespace zc
