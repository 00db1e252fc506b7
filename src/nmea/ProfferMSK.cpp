#include "nmea/ProfferMSK.h"

namespace zc {

ProfferMSKForm::ProfferMSKForm(ComPortModuleForm& main) : Form("ProfferMSKForm"), main_(main) {
    resize(320, 168);
}

}  // namespace zc
