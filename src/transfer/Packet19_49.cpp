#include "transfer/Packet19_49.h"

namespace zc {

Packet19_49Form::Packet19_49Form(ComPortModuleForm& main) : Form("Packet19_49Form"), main_(main) {
}

}  // namespace zc
