#include "nmea/ProfferPORZC.h"

namespace zc {

ProfferPORZCForm::ProfferPORZCForm(ComPortModuleForm& main) : Form("ProfferPORZCForm"), main_(main) {
}

}  // namespace zc
