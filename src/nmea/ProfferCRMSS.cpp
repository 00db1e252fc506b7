#include "nmea/ProfferCRMSS.h"

namespace zc {

ProfferCRMSSForm::ProfferCRMSSForm(ComPortModuleForm& main) : Form("ProfferCRMSSForm"), main_(main) {
    resize(348, 187);
}

}  // namespace zc
