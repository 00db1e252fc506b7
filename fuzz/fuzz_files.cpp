// Arbitrary bytes as the settings file, as an almanac file and as an ephemeris file: the readers never crash and what
// they read writes back.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

#include "platform/IniFile.h"
#include "transfer/AlmanacFile.h"
#include "transfer/EphemerisFile.h"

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
    // What the almanac reader takes writes a file that reads again with the same integers.
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (const auto tables = zc::ReadAlmanacFile(bytes)) {
        const auto again = zc::ReadAlmanacFile(zc::WriteAlmanacFile(*tables));
        if (!again) __builtin_trap();
        for (size_t i = 0; i < tables->Gps.size(); ++i) {
            const auto &a = tables->Gps[i], &b = again->Gps[i];
            if (a.Number != b.Number || a.Health != b.Health || a.Week != b.Week) __builtin_trap();
        }
        for (size_t i = 0; i < tables->Glonass.size(); ++i) {
            const auto &a = tables->Glonass[i], &b = again->Glonass[i];
            if (a.Number != b.Number || a.Health != b.Health || a.CarrierNumber != b.CarrierNumber ||
                a.DayNumber != b.DayNumber)
                __builtin_trap();
        }
    }
    // What the ephemeris reader takes writes a file, in either language, that reads again with
    // the same integers.
    if (const auto tables = zc::ReadEphemerisFile(bytes)) {
        for (bool english : {true, false}) {
            const auto again = zc::ReadEphemerisFile(zc::WriteEphemerisFile(*tables, english));
            if (!again) __builtin_trap();
            for (size_t i = 0; i < tables->Gps.size(); ++i) {
                const auto &a = tables->Gps[i], &b = again->Gps[i];
                if (a.Number != b.Number || a.Ura != b.Ura || a.Iode != b.Iode) __builtin_trap();
            }
            for (size_t i = 0; i < tables->Glonass.size(); ++i) {
                const auto &a = tables->Glonass[i], &b = again->Glonass[i];
                if (a.Number != b.Number || a.CarrierNumber != b.CarrierNumber || a.Age != b.Age)
                    __builtin_trap();
            }
        }
    }
    return 0;
}
