#include "service/PacketD6_E6.h"

namespace zc {

PacketD6_E6Form::PacketD6_E6Form(ComPortModuleForm& main) : Form("PacketD6_E6Form"), main_(main) {
}

}  // namespace zc
