#include "dialogs/Packeta2_a3.h"

namespace zc {

Packeta2_a3Form::Packeta2_a3Form(ComPortModuleForm& main) : Form("Packeta2_a3Form"), main_(main) {
}

}  // namespace zc
