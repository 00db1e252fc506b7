#include "nmea/ProfferPKON1.h"

namespace zc {

ProfferPKON1Form::ProfferPKON1Form(ComPortModuleForm& main)
    : Form("ProfferPKON1Form"), main_(main) {
}

} // namespace zc
