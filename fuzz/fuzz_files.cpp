// Arbitrary bytes as the settings file: the reader never crashes and what it reads writes back.
// The same bytes as the user packet file: its list, sender and answer readers never crash, and
// a request they build never passes its frame.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

#include "platform/IniFile.h"
#include "platform/Cp1251.h"
#include "transfer/UserPacketFile.h"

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
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    const zc::UserPacketList list = zc::ReadPacketList(file);
    for (const QString& name : list.names) {
        const QByteArray n = zc::ToCp1251(name);
        const std::string_view word(n.constData(), size_t(n.size()));
        const zc::UserRequest r = zc::BuildUserRequest(file, word);
        if (r.frame.size() > zc::kSendFrameSize) __builtin_trap();
        (void)zc::DecodeUserAnswer(file, word, data, size);
    }
    return 0;
}
