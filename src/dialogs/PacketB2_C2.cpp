#include "dialogs/PacketB2_C2.h"

namespace zc {

PacketB2_C2Form::PacketB2_C2Form(ComPortModuleForm& main) : Form("PacketB2_C2Form"), main_(main) {
    resize(291, 337);
}

}  // namespace zc
