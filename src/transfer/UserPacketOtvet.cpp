#include "transfer/UserPacketOtvet.h"

namespace zc {

UserPacketOtvetForm::UserPacketOtvetForm(ComPortModuleForm& main) : Form("UserPacketOtvetForm"), main_(main) {
    resize(252, 96);
}

}  // namespace zc
