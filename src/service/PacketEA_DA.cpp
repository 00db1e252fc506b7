#include "service/PacketEA_DA.h"

namespace zc {

PacketEA_DAForm::PacketEA_DAForm(ComPortModuleForm& main) : Form("PacketEA_DAForm"), main_(main) {
}

}  // namespace zc
