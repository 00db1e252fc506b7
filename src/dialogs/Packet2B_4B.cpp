#include "dialogs/Packet2B_4B.h"

namespace zc {

Packet2B_4BForm::Packet2B_4BForm(ComPortModuleForm& main) : Form("Packet2B_4BForm"), main_(main) {
}

}  // namespace zc
