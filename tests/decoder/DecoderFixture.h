// The whole program on a fake port and virtual time, with frames put where the framer leaves
// them (Rx.PacketBuffer, PacketLength) and handed to the decoder; and the answer data the tests
// build frames of.
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include <cstring>
#include <map>
#include <ostream>
#include <vector>

#include "app/AppFixture.h"
#include "core/BinrFrame.h"
#include "core/Float80.h"
#include "core/Wire.h"

// Failure messages show texts, not their bytes.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace zc::test {

using Bytes = std::vector<uint8_t>;

inline const QByteArray kEnglishIni =
    "[Settings]\nPort=/dev/null\nBaud=115200\nProtocol=1\nParity=1\nCRC=0\nLang=1\n";
inline const QByteArray kRussianIni =
    "[Settings]\nPort=/dev/null\nBaud=115200\nProtocol=1\nParity=1\nCRC=0\nLang=0\n";

// The frame as the framer stores it: 10 id data [10 FF lo hi] 10 03.
inline Bytes StoredFrame(uint8_t id, const Bytes& data, bool crcBlock) {
    Bytes f = {0x10, id};
    f.insert(f.end(), data.begin(), data.end());
    if (crcBlock) {
        uint16_t crc = 0;
        Crc16Update(crc, id);
        for (uint8_t b : data) {
            Crc16Update(crc, b);
            if (b == 0x10)
                Crc16Update(crc, b);
        }
        f.insert(f.end(), {0x10, 0xFF, uint8_t(crc & 0xFF), uint8_t(crc >> 8)});
    }
    f.insert(f.end(), {0x10, 0x03});
    return f;
}

// The same frame as it travels on the wire (stuffed), for feeding the port.
inline Bytes WireFrame(uint8_t id, const Bytes& data, bool crc) {
    Bytes unstuffed = {0x10, id};
    unstuffed.insert(unstuffed.end(), data.begin(), data.end());
    unstuffed.insert(unstuffed.end(), {0x10, 0x03});
    std::vector<uint8_t> out;
    EncodeBinrFrame(unstuffed.data(), unstuffed.size(), crc, out);
    return out;
}

// Little-endian builders.
inline void PutU32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(v >> (8 * i)));
}
inline void PutF32(Bytes& b, float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    PutU32(b, u);
}
inline void PutF64(Bytes& b, double v) {
    uint64_t u;
    std::memcpy(&u, &v, 8);
    for (int i = 0; i < 8; ++i)
        b.push_back(uint8_t(u >> (8 * i)));
}
inline void PutF80(Bytes& b, long double v) {
    uint8_t p[10];
    wire::WriteF80(p, Float80FromLongDouble(v));
    b.insert(b.end(), p, p + 10);
}
inline void PutText(Bytes& b, const std::string& s, size_t width = 21) {
    for (size_t i = 0; i < width; ++i)
        b.push_back(i < s.size() ? uint8_t(s[i]) : 0);
}

struct StateVector {
    double x = 0.97305, y = 0.65651, z = 156.25;
    float rms = 2.5f;
    long double towMs = 3 * 86400000.0L + 10 * 3600000.0L;
    int16_t week = 697;
    double vLat = 5.0, vLon = -1.5, vAlt = 0.25;
    float freq = 1.25e-7f;
    uint8_t status = 0x3C;
};
// The 64-byte position, time and velocity layout followed by the 0x88 tail (69 bytes).
inline Bytes StateVectorData(const StateVector& s) {
    Bytes d;
    PutF64(d, s.x);
    PutF64(d, s.y);
    PutF64(d, s.z);
    PutF32(d, s.rms);
    PutF80(d, s.towMs);
    d.push_back(uint8_t(uint16_t(s.week) & 0xFF));
    d.push_back(uint8_t(uint16_t(s.week) >> 8));
    PutF64(d, s.vLat);
    PutF64(d, s.vLon);
    PutF64(d, s.vAlt);
    PutF32(d, s.freq);
    d.push_back(s.status);
    return d;
}

// 0x84 and 0x85: the position triple, the time in milliseconds, the RMS (38 bytes).
inline Bytes SolutionData(double first, double second, double third, long double timeMs = 1.5L,
                          float rms = 2.5f) {
    Bytes d;
    PutF64(d, first);
    PutF64(d, second);
    PutF64(d, third);
    PutF80(d, timeMs);
    PutF32(d, rms);
    return d;
}

// 0x41: heading, speed, time (12 bytes).
inline Bytes HeadingSpeedData(float heading, float speed, int32_t time) {
    Bytes d;
    PutF32(d, heading);
    PutF32(d, speed);
    PutU32(d, uint32_t(time));
    return d;
}

inline Bytes DopsData(uint8_t gps, uint8_t gln, float hdop, float vdop) {
    Bytes d = {gps, gln};
    PutF32(d, hdop);
    PutF32(d, vdop);
    return d;
}

inline Bytes PortData(uint8_t port, uint32_t baud, uint8_t protocol) {
    Bytes d = {port};
    PutU32(d, baud);
    d.push_back(protocol);
    return d;
}

inline Bytes VersionData(uint8_t channels, const std::string& id, uint32_t code,
                         const std::string& revision, uint32_t r1, const std::string& text,
                         uint32_t r2) {
    Bytes d = {channels};
    PutText(d, id);
    PutU32(d, code);
    PutText(d, revision);
    PutU32(d, r1);
    PutText(d, text);
    PutU32(d, r2);
    return d;
}

struct DecoderFixture : AppFixture {
    explicit DecoderFixture(const QByteArray& ini = kEnglishIni) : AppFixture(96.0, {}, ini) {
        main().show(); // the first showing sets the language
    }

    // Hands a stored frame to the decoder as the framer would, with the link's CRC mode.
    void Decode(const Bytes& frame, bool crcMode = false) {
        auto& rx = main().Rx;
        std::copy(frame.begin(), frame.end(), rx.PacketBuffer.begin());
        rx.PacketLength = int32_t(frame.size());
        rx.CrcMode = crcMode ? 1 : 0;
        main().DecodeBinrResponse();
    }
    void Decode(uint8_t id, const Bytes& data, bool crcBlock = false, bool crcMode = false) {
        Decode(StoredFrame(id, data, crcBlock), crcMode);
    }

    // Every text and visibility the decoder could write: the main window's and every dialog's
    // grids, edits, combo boxes and check boxes.
    std::map<QString, QString> Snapshot() const {
        std::map<QString, QString> s;
        std::vector<QWidget*> roots = {&forms->Main()};
        for (Form* f : forms->All())
            roots.push_back(f);
        for (QWidget* root : roots) {
            const QString form = root->objectName() + "/";
            s[form + "visible"] = root->isVisible() ? "1" : "0";
            for (auto* g : root->findChildren<StringGrid*>()) {
                s[form + g->objectName() + "/visible"] = g->isVisibleTo(root) ? "1" : "0";
                for (int r = 0; r < g->rowCount(); ++r)
                    for (int c = 0; c < g->columnCount(); ++c)
                        s[form + g->objectName() + QString("(%1,%2)").arg(c).arg(r)] =
                            g->Cell(c, r);
            }
            for (auto* e : root->findChildren<QLineEdit*>())
                s[form + e->objectName()] = e->text() + (e->isVisibleTo(root) ? "|v" : "|h");
            for (auto* w : root->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                s[form + w->objectName() + "/shown"] = w->isVisibleTo(root) ? "1" : "0";
            for (auto* b : root->findChildren<QAbstractButton*>())
                s[form + b->objectName() + "/checked"] = b->isChecked() ? "1" : "0";
        }
        return s;
    }
    // The same without the reception-error field, which a rejected frame changes.
    std::map<QString, QString> Written() const {
        auto s = Snapshot();
        s.erase("ComPortModuleForm/LabeledEdit1");
        return s;
    }
    uint32_t Errors() { return main().ReceptionErrors(); }
};

// Changes the frame's length by one byte before its closing 10 03 (a zero byte more, or the last
// byte before the end less).
inline Bytes ResizedByOne(Bytes f, int delta) {
    if (delta > 0)
        f.insert(f.end() - 2, 0x00);
    else
        f.erase(f.size() > 4 ? f.end() - 3 : f.end() - 2);
    return f;
}

} // namespace zc::test
