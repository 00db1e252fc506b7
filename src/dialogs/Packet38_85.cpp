#include "dialogs/Packet38_85.h"

namespace zc {

Packet38_85Form::Packet38_85Form(ComPortModuleForm& main) : Form("Packet38_85Form"), main_(main) {
}

}  // namespace zc
