/*
 * Passes the form its name and keeps the main window's reference.
 */
#include "nmea/ProfferPONAV.h"

namespace zc {

ProfferPONAVForm::ProfferPONAVForm(ComPortModuleForm& main)
    : Form("ProfferPONAVForm"), main_(main) {}

} // namespace zc
