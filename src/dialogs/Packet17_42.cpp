#include "dialogs/Packet17_42.h"

namespace zc {

Packet17_42Form::Packet17_42Form(ComPortModuleForm& main) : Form("Packet17_42Form"), main_(main) {
}

}  // namespace zc
