#include "nmea/ProfferProizvol.h"

namespace zc {

ProfferProizvolForm::ProfferProizvolForm(ComPortModuleForm& main)
    : Form("ProfferProizvolForm"), main_(main) {}

} // namespace zc
