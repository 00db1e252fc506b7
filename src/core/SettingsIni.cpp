/*
 * Loads the link settings and the start language from an INI file and saves them again.
 * LoadSettingsIni tries the main window's INI path, then the file beside the program, and falls
 * back to fixed defaults; values it reads are brought into range and shown in the main window's
 * settings column. SaveSettingsIni writes to the main window's INI path alone.
 */
#include "core/SettingsIni.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/CPModuleMainForm.h"
#include "platform/IniFile.h"

namespace zc {

namespace {

const QString kSection = QStringLiteral("Settings");
// The longest path the system takes; a longer Port value is no port name and counts as missing.
constexpr qsizetype kMaxPortNameBytes = 4096;

QString IniName() {
    // completeBaseName removes only the last suffix, so "tool.v2.exe" gives "tool.v2.ini".
    QString base = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (base.isEmpty()) base = QStringLiteral("zorvik-control");
    return base + ".ini";
}

QString BesideProgram() { return QCoreApplication::applicationDirPath() + "/" + IniName(); }

}  // namespace

QString DefaultIniPath() {
    const QFileInfo dir(QCoreApplication::applicationDirPath());
    const QFileInfo file(BesideProgram());
    // A file that exists but is read-only also sends the settings to the user's folder, even if
    // the program's folder is writable.
    if (dir.isWritable() && (!file.exists() || file.isWritable())) return BesideProgram();
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/" + IniName();
}

void LoadSettingsIni(ComPortModuleForm& main) {
    LinkSettings& s = main.Settings;
    StringGrid* grid = main.StringGridMainF;
    IniFile ini;
    bool found = ini.Load(main.IniPath());
    // An installed program may ship its settings beside it while writing them elsewhere.
    if (!found && main.IniPath() != BesideProgram()) found = ini.Load(BesideProgram());
    if (!found) {
        s.PortName = "COM1";
        s.BaudRate = 4800;
        s.Parity = 1;
        s.Protocol = 1;
        s.ParityOff = 0;
        s.CrcSetting = 0;
        main.Mode.IniLanguageEnglish = 1;
        grid->SetCell(0, 1, s.PortName);
        grid->SetCell(0, 2, "4800");
        grid->SetCell(0, 3, "BINR");
        return;
    }
    // When ReadInt yields no value the member keeps what it held, so the value set before each
    // call serves as the default.
    auto readInt = [&](const char* key, auto& member) {
        if (std::optional<int32_t> v = ini.ReadInt(kSection, key))
            member = static_cast<std::remove_reference_t<decltype(member)>>(*v);
    };

    int32_t lang = main.cbEng->isChecked() ? 1 : 0;
    readInt("Lang", lang);
    main.Mode.IniLanguageEnglish = lang != 0 ? 1 : 0;

    if (std::optional<QString> port = ini.Read(kSection, "Port");
        port && port->size() <= kMaxPortNameBytes)  // read byte for byte
        s.PortName = *port;
    grid->SetCell(0, 1, PortExists(s.PortName) ? s.PortName : QStringLiteral("COM1"));

    readInt("Protocol", s.Protocol);
    // Anything but 0 or 1 becomes BINR, which keeps later tests on Protocol two-valued.
    if (s.Protocol != 0 && s.Protocol != 1) s.Protocol = 1;
    grid->SetCell(0, 3, s.Protocol == 0 ? "NMEA" : "BINR");

    readInt("Parity", s.Parity);
    if (s.Parity != 0 && s.Parity != 1) s.Parity = 1;

    readInt("Baud", s.BaudRate);
    // -1 is let through because it means the automatic search; -2 becomes 4800.
    if (s.BaudRate < -1) s.BaudRate = 4800;
    if (s.BaudRate == -1)
        grid->SetCell(0, 2, main.Mode.LanguageEnglish == 1 ? QStringLiteral("Auto")
                                                           : QString::fromUtf8("Авто"));
    else
        grid->SetCell(0, 2, QString::number(s.BaudRate));

    // Read into a 32-bit copy and reduced to 0 or 1 afterwards, so that a value such as 256 counts
    // as on and is not cut down first.
    int32_t crc = s.CrcSetting;
    readInt("CRC", crc);
    s.CrcSetting = crc != 0 ? 1 : 0;
}

bool SaveSettingsIni(ComPortModuleForm& main) {
    LinkSettings& s = main.Settings;
    IniFile ini;
    // The keys are written over the content already there. The result is not tested, since a first
    // save has no file to load.
    ini.Load(main.IniPath());
    ini.Write(kSection, "Port", s.PortName);
    ini.Write(kSection, "Baud", QString::number(s.BaudRate));
    ini.Write(kSection, "Protocol", QString::number(s.Protocol));
    // ParityOff has no key of its own. BINR with parity off is stored as Parity 1, so the choice
    // is not carried into the next run; the assignment changes the live setting too.
    if (s.ParityOff == 1 && s.Protocol == 1) s.Parity = 1;
    ini.Write(kSection, "Parity", QString::number(s.Parity));
    ini.Write(kSection, "CRC", QString::number(s.CrcSetting ? 1 : 0));
    ini.Write(kSection, "Lang", QString::number(main.cbEng->isChecked() ? 1 : 0));
    return ini.Save(main.IniPath());
}

}  // namespace zc
