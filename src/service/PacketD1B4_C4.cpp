#include "service/PacketD1B4_C4.h"

namespace zc {

PacketD1B4_C4Form::PacketD1B4_C4Form(ComPortModuleForm& main) : Form("PacketD1B4_C4Form"), main_(main) {
}

}  // namespace zc
