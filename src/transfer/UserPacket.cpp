#include "transfer/UserPacket.h"

namespace zc {

UserPacketForm::UserPacketForm(ComPortModuleForm& main) : Form("UserPacketForm"), main_(main) {
}

}  // namespace zc
