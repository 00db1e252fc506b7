#include "dialogs/Packet5C_5D.h"

namespace zc {

Packet5C_5DForm::Packet5C_5DForm(ComPortModuleForm& main) : Form("Packet5C_5DForm"), main_(main) {
}

}  // namespace zc
