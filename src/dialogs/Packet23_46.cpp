#include "dialogs/Packet23_46.h"

namespace zc {

Packet23_46Form::Packet23_46Form(ComPortModuleForm& main) : Form("Packet23_46Form"), main_(main) {
}

}  // namespace zc
