#include "service/PacketD3_E3.h"

namespace zc {

PacketD3_E3Form::PacketD3_E3Form(ComPortModuleForm& main) : Form("PacketD3_E3Form"), main_(main) {
}

}  // namespace zc
