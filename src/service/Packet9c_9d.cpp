#include "service/Packet9c_9d.h"

namespace zc {

Packet9c_9dForm::Packet9c_9dForm(ComPortModuleForm& main) : Form("Packet9c_9dForm"), main_(main) {
}

}  // namespace zc
