#include "service/Packet9A.h"

namespace zc {

Packet9AForm::Packet9AForm(ComPortModuleForm& main) : Form("Packet9AForm"), main_(main) {
}

}  // namespace zc
