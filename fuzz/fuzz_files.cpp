// Arbitrary bytes as each file the program reads: the readers never crash, and what they read
// writes back. The settings, almanac, ephemeris and calibration tables files read again as
// written; the user packet file's list, sender and answer readers never build a request that
// passes its frame.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

#include "platform/IniFile.h"
#include "transfer/AlmanacFile.h"
#include "platform/Cp1251.h"
#include "transfer/UserPacketFile.h"
#include "service/DelayTableFile.h"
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
    // The user packet file.
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    const zc::UserPacketList list = zc::ReadPacketList(file);
    for (const QString& name : list.names) {
        const QByteArray n = zc::ToCp1251(name);
        const std::string_view word(n.constData(), size_t(n.size()));
        const zc::UserRequest r = zc::BuildUserRequest(file, word);
        if (r.frame.size() > zc::kSendFrameSize) __builtin_trap();
        (void)zc::DecodeUserAnswer(file, word, data, size);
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
