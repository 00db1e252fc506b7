#include "dialogs/Packet39_87.h"

namespace zc {

Packet39_87Form::Packet39_87Form(ComPortModuleForm& main) : Form("Packet39_87Form"), main_(main) {
}

}  // namespace zc
