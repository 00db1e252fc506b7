#include "dialogs/Packet11_43.h"

namespace zc {

Packet11_43Form::Packet11_43Form(ComPortModuleForm& main) : Form("Packet11_43Form"), main_(main) {
}

}  // namespace zc
