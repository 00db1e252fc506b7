#include "dialogs/Packet35_93.h"

namespace zc {

Packet35_93Form::Packet35_93Form(ComPortModuleForm& main) : Form("Packet35_93Form"), main_(main) {
}

}  // namespace zc
