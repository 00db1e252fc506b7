#include "transfer/Packet20_40.h"

namespace zc {

Packet20_40Form::Packet20_40Form(ComPortModuleForm& main) : Form("Packet20_40Form"), main_(main) {
}

}  // namespace zc
