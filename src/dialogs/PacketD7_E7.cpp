#include "dialogs/PacketD7_E7.h"

namespace zc {

PacketD7_E7Form::PacketD7_E7Form(ComPortModuleForm& main) : Form("PacketD7_E7Form"), main_(main) {
}

}  // namespace zc
