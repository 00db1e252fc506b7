#include "nmea/ProfferPORZP_T.h"

namespace zc {

ProfferPORZP_TForm::ProfferPORZP_TForm(ComPortModuleForm& main) : Form("ProfferPORZP_TForm"), main_(main) {
    resize(320, 168);
}

}  // namespace zc
