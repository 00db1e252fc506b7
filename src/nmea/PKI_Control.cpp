#include "nmea/PKI_Control.h"

namespace zc {

PKI_ControlForm::PKI_ControlForm(ComPortModuleForm& main) : Form("PKI_ControlForm"), main_(main) {
}

} // namespace zc
