/*
 * Creates the channel synchronisation window with its parameter grid.
 */
#include "nmea/ProfferPORZP_S.h"

#include "nmea/ParameterGrid.h"

namespace zc {

ProfferPORZP_SForm::ProfferPORZP_SForm(ComPortModuleForm& main)
    : Form("ProfferPORZP_SForm"), main_(main) {
    setWindowTitle(QString::fromUtf8("Синхронизац. каналов ПКИ (RZP,S)"));
    // The order of the titles decides the rows: the title of channel n stands in row n, so
    // reordering them would put values beside the wrong channel.
    StringGrid1 = MakeParameterGrid(*this, {QString::fromUtf8("Синхронизация по каналу 1"),
                                           QString::fromUtf8("Синхронизация по каналу 2"),
                                           QString::fromUtf8("Синхронизация по каналу 3"),
                                           QString::fromUtf8("Синхронизация по каналу 4")});
}

} // namespace zc
