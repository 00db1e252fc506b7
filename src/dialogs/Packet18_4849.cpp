#include "dialogs/Packet18_4849.h"

namespace zc {

Packet18_4849Form::Packet18_4849Form(ComPortModuleForm& main) : Form("Packet18_4849Form"), main_(main) {
}

}  // namespace zc
