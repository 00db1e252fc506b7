#include "dialogs/Packet2A_4A.h"

namespace zc {

Packet2A_4AForm::Packet2A_4AForm(ComPortModuleForm& main) : Form("Packet2A_4AForm"), main_(main) {
}

}  // namespace zc
