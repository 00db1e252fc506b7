#include "service/PacketD0.h"

namespace zc {

PacketD0Form::PacketD0Form(ComPortModuleForm& main) : Form("PacketD0Form"), main_(main) {
}

}  // namespace zc
