// Helpers of the NMEA suite: sentences built by the simulator's own writer, a sink that keeps
// what the assembler accepted, and the whole program on the fake port in NMEA mode.
#pragma once

#include <QComboBox>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "core/CPModuleMainForm.h"
#include "core/Settings.h"
#include "nmea/NmeaAssembler.h"
#include "sim/Nmea.h"

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace zc::test {

// "$" body "*hh" CR LF.
inline std::string S(const std::string& body) {
    return sim::nmeaSentence(body);
}

// Keeps every sentence the assembler hands over, "$" to LF.
class KeepingSink : public NmeaSentenceSink {
public:
    explicit KeepingSink(ReceiveState& rx) : rx_(rx) {}
    void DecodeNmeaSentence() override {
        sentences.emplace_back(rx_.NmeaLine.data(), static_cast<size_t>(rx_.NmeaLineLength));
    }
    std::vector<std::string> sentences;

private:
    ReceiveState& rx_;
};

// Feeds bytes to the assembler in chunks of at most `chunk` bytes.
inline void Feed(ReceiveState& rx, NmeaSentenceSink& sink, const std::string& bytes,
                 size_t chunk = kReceiveChunkSize) {
    for (size_t at = 0; at < bytes.size(); at += chunk) {
        const size_t n = std::min(chunk, bytes.size() - at);
        std::copy_n(bytes.data() + at, n, rx.ReceiveChunk.begin());
        AssembleNmeaSentence(rx, sink, static_cast<int>(n));
    }
}

inline QByteArray NmeaIni(int english = 1, const char* baud = "4800") {
    return QByteArray("[Settings]\nPort=/dev/null\nBaud=") + baud +
           "\nProtocol=0\nParity=0\nCRC=0\nLang=" + QByteArray::number(english) + "\n";
}

// The program in NMEA mode on the fake port, started, with the connection check off so that a
// test's sentences are the only thing that fills the window.
struct NmeaApp : AppFixture {
    explicit NmeaApp(int english = 1) : AppFixture(96.0, {}, NmeaIni(english)) {
        main().show();
        main().SettingsDialog()->cbCheckConnect->setChecked(false);
        main().Button_OpenClick();
    }
    void feed(const std::string& bytes) { port->feed(bytes); }
    QString cell(int c, int r) { return main().StringGridMain->Cell(c, r); }
};

} // namespace zc::test
