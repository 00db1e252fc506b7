/*
 * Gives the form its name and keeps the main window reference.
 */
#include "service/Packet1D.h"

namespace zc {

Packet1DForm::Packet1DForm(ComPortModuleForm& main) : Form("Packet1DForm"), main_(main) {
}

}  // namespace zc
