// Arbitrary bytes as the settings file and as a calibration tables file: the readers never
// crash and what they read writes back.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

#include "platform/IniFile.h"
#include "service/DelayTableFile.h"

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
    // The tables read from the text make a record that reads back.
    const zc::DelayFileRead read =
        zc::ParseDelayTableText(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (read.rows) {
        zc::DelayTableData table{};
        for (int r = 0; r < zc::kDelayRows; ++r)
            for (int t = 0; t < zc::kDelayFileTables; ++t)
                table[r][t] = (*read.rows)[r][t];
        if (!zc::ParseDelayTableText(zc::DelayRecord(table)).rows) __builtin_trap();
    }
    return 0;
}
