#include "nmea/ProfferPORZP_M.h"

namespace zc {

ProfferPORZP_MForm::ProfferPORZP_MForm(ComPortModuleForm& main) : Form("ProfferPORZP_MForm"), main_(main) {
}

}  // namespace zc
