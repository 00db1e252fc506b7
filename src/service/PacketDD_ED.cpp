#include "service/PacketDD_ED.h"

namespace zc {

PacketDD_EDForm::PacketDD_EDForm(ComPortModuleForm& main) : Form("PacketDD_EDForm"), main_(main) {
}

}  // namespace zc
