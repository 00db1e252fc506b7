#include "dialogs/Packet1E_74.h"

namespace zc {

Packet1E_74Form::Packet1E_74Form(ComPortModuleForm& main) : Form("Packet1E_74Form"), main_(main) {
}

}  // namespace zc
