// The group-delay calibration dialog in the whole program on the fake port and virtual time, in
// service mode, with its start directory in a folder of the test's own; and the frames the tests
// feed and expect.
#pragma once

#include <QFile>
#include <QTemporaryDir>

#include <cstring>

#include "core/BinrFrame.h"
#include "dialogs/DialogFixture.h"
#include "platform/FileDialogs.h"
#include "service/Packeta0_a1Tab.h"

namespace zc::test {

inline void AddF32(Bytes& b, float v) {
    uint8_t raw[4];
    std::memcpy(raw, &v, 4);
    b.insert(b.end(), raw, raw + 4);
}

// 22 wire values of a table: first, first + step, ...
inline std::vector<float> Ramp(float first, float step, int n = 22) {
    std::vector<float> v;
    for (int i = 0; i < n; ++i)
        v.push_back(first + step * float(i));
    return v;
}

struct Calibration : Board {
    explicit Calibration(double ppi = 96.0) : Board(1, 0, ppi) {
        main().Mode.StartDirectory = files.path();
    }
    ~Calibration() { SetFileDialogAnswerForTests({}); }
    Packeta0_a1TabForm& Dialog() { return *forms->Packeta0_a1Tab; }
    QString Path(const char* name) const { return files.filePath(name); }
    QByteArray Read(const char* name) const {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void Write(const char* name, const QByteArray& bytes) const {
        QFile f(Path(name));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }
    // The file dialogs answer with this file of the folder (empty: cancelled).
    void Choose(const QString& path) {
        SetFileDialogAnswerForTests([path](const QString&) { return path; });
    }
    // Each write to the port since the last look, unstuffed, as the dialog built it.
    std::vector<Bytes> Sent() {
        std::vector<Bytes> frames;
        for (const Bytes& w : port->writes) {
            if (w.size() < 4) {
                frames.push_back(w);
                continue;
            }
            Bytes f = {w[0], w[1]};
            for (size_t i = 2; i + 2 < w.size(); ++i) {
                f.push_back(w[i]);
                if (w[i] == 0x10 && w[i + 1] == 0x10)
                    ++i; // a doubled 0x10 of the data
            }
            f.insert(f.end(), w.end() - 2, w.end());
            // In CRC mode: without the CRC block (10 FF lo hi) before the end.
            if (main().Rx.CrcMode && f.size() >= 8 && f[f.size() - 6] == 0x10 &&
                f[f.size() - 5] == 0xFF)
                f.erase(f.end() - 6, f.end() - 2);
            frames.push_back(f);
        }
        port->clearWritten();
        return frames;
    }
    // The 0xA1 answer with its data, in the link's CRC mode and with or without the CRC block.
    void Answer(const Bytes& data, bool crcBlock = false) { Decode(0xA1, data, crcBlock); }
    static Bytes TableData(uint8_t kind, std::initializer_list<uint8_t> head,
                           const std::vector<float>& values) {
        Bytes d = {kind};
        d.insert(d.end(), head);
        for (float v : values)
            AddF32(d, v);
        return d;
    }
    QStringList Texts() const {
        QStringList l;
        for (const auto& m : messages->shown)
            l << m.text;
        return l;
    }
    QTemporaryDir files;
};

// The request frame 10 A0 data 10 03.
inline Bytes A0(const Bytes& data) {
    Bytes f = {0x10, 0xA0};
    f.insert(f.end(), data.begin(), data.end());
    f.insert(f.end(), {0x10, 0x03});
    return f;
}

} // namespace zc::test
