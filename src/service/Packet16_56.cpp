#include "service/Packet16_56.h"

namespace zc {

Packet16_56Form::Packet16_56Form(ComPortModuleForm& main) : Form("Packet16_56Form"), main_(main) {
}

}  // namespace zc
