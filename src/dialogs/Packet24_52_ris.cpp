#include "dialogs/Packet24_52_ris.h"

namespace zc {

Packet24_52Form_ris::Packet24_52Form_ris(ComPortModuleForm& main) : Form("Packet24_52Form_ris"), main_(main) {
}

}  // namespace zc
