#include "dialogs/Packet01.h"

namespace zc {

Packet01Form::Packet01Form(ComPortModuleForm& main) : Form("Packet01Form"), main_(main) {
    resize(273, 70);
}

}  // namespace zc
