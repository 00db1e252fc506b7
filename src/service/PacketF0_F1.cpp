/*
 * Builds a dialog without controls that keeps its main form.
 */
#include "service/PacketF0_F1.h"

namespace zc {

PacketF0_F1Form::PacketF0_F1Form(ComPortModuleForm& main) : Form("PacketF0_F1Form"), main_(main) {
}

}  // namespace zc
