#include "service/Packeta0_a1Tab.h"

namespace zc {

Packeta0_a1TabForm::Packeta0_a1TabForm(ComPortModuleForm& main) : Form("Packeta0_a1TabForm"), main_(main) {
}

}  // namespace zc
