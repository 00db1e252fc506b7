#include "dialogs/Packet24_52.h"

namespace zc {

Packet24_52Form::Packet24_52Form(ComPortModuleForm& main) : Form("Packet24_52Form"), main_(main) {
}

}  // namespace zc
