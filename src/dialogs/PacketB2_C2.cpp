#include "dialogs/PacketB2_C2.h"

namespace zc {

PacketB2_C2Form::PacketB2_C2Form(ComPortModuleForm& main) : Form("PacketB2_C2Form"), main_(main) {
}

}  // namespace zc
