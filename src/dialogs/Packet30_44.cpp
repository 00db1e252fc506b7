#include "dialogs/Packet30_44.h"

namespace zc {

Packet30_44Form::Packet30_44Form(ComPortModuleForm& main) : Form("Packet30_44Form"), main_(main) {
}

}  // namespace zc
