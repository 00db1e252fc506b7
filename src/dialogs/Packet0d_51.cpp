#include "dialogs/Packet0d_51.h"

namespace zc {

Packet0d_51Form::Packet0d_51Form(ComPortModuleForm& main) : Form("Packet0d_51Form"), main_(main) {
}

}  // namespace zc
