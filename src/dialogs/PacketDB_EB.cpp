#include "dialogs/PacketDB_EB.h"

namespace zc {

PacketDB_EBForm::PacketDB_EBForm(ComPortModuleForm& main) : Form("PacketDB_EBForm"), main_(main) {
}

}  // namespace zc
