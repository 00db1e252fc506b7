#include "transfer/UserPacketOtvet.h"

namespace zc {

UserPacketOtvetForm::UserPacketOtvetForm(ComPortModuleForm& main) : Form("UserPacketOtvetForm"), main_(main) {
}

}  // namespace zc
