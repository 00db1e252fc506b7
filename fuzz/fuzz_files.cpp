// Arbitrary bytes as the settings file: the reader never crashes and what it reads writes back.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

#include "platform/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QString path = dir.filePath("fuzz.ini");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    zc::IniFile ini;
    ini.Load(path);
    for (const char* key : {"Port", "Baud", "Protocol", "Parity", "CRC", "Lang"}) {
        (void)ini.Read("Settings", key);
        (void)ini.ReadInt("Settings", key);
    }
    ini.Write("Settings", "Baud", "-1");
    if (ini.Save(path)) {
        zc::IniFile again;
        if (!again.Load(path) || again.ReadInt("Settings", "Baud") != -1) __builtin_trap();
    }
    return 0;
}
