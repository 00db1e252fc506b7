#include "dialogs/PacketB1_C1.h"

namespace zc {

PacketB1_C1Form::PacketB1_C1Form(ComPortModuleForm& main) : Form("PacketB1_C1Form"), main_(main) {
}

}  // namespace zc
