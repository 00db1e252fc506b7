#include "transfer/UserPacket.h"

namespace zc {

UserPacketForm::UserPacketForm(ComPortModuleForm& main) : Form("UserPacketForm"), main_(main) {
    resize(418, 612);
}

}  // namespace zc
