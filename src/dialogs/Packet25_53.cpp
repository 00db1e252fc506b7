#include "dialogs/Packet25_53.h"

namespace zc {

Packet25_53Form::Packet25_53Form(ComPortModuleForm& main) : Form("Packet25_53Form"), main_(main) {
}

}  // namespace zc
