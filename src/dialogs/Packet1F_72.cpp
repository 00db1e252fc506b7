#include "dialogs/Packet1F_72.h"

namespace zc {

Packet1F_72Form::Packet1F_72Form(ComPortModuleForm& main) : Form("Packet1F_72Form"), main_(main) {
}

}  // namespace zc
