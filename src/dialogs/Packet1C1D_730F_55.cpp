#include "dialogs/Packet1C1D_730F_55.h"

namespace zc {

Packet1C1D_730F_55Form::Packet1C1D_730F_55Form(ComPortModuleForm& main) : Form("Packet1C1D_730F_55Form"), main_(main) {
}

}  // namespace zc
