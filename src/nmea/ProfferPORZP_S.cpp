#include "nmea/ProfferPORZP_S.h"

namespace zc {

ProfferPORZP_SForm::ProfferPORZP_SForm(ComPortModuleForm& main) : Form("ProfferPORZP_SForm"), main_(main) {
}

}  // namespace zc
