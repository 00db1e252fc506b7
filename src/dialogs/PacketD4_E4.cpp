#include "dialogs/PacketD4_E4.h"

namespace zc {

PacketD4_E4Form::PacketD4_E4Form(ComPortModuleForm& main) : Form("PacketD4_E4Form"), main_(main) {
}

}  // namespace zc
