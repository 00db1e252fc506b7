// The settings file: section "Settings" with the keys Port, Baud, Protocol, Parity, CRC, Lang.
#pragma once

#include <QString>

namespace zc {

class ComPortModuleForm;

// The program's name with ".ini" beside the program; where that folder is not writable (an
// installed program), the same name in the user's configuration folder.
QString DefaultIniPath();
// Reads the settings into the main window's members and its settings column.
void LoadSettingsIni(ComPortModuleForm& main);
// Writes the settings; false when the file cannot be written.
bool SaveSettingsIni(ComPortModuleForm& main);

}  // namespace zc
