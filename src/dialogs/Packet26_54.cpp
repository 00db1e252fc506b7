#include "dialogs/Packet26_54.h"

namespace zc {

Packet26_54Form::Packet26_54Form(ComPortModuleForm& main) : Form("Packet26_54Form"), main_(main) {
}

}  // namespace zc
