// The whole program with a running link on the fake port (virtual time, recorded message boxes),
// as the dialogs see it, and the frames the tests feed and expect.
#pragma once

#include <QPlainTextEdit>

#include <map>
#include <ostream>
#include <vector>

#include "app/AppFixture.h"
#include "core/CPModuleMainForm.h"
#include "core/Settings.h"

// Failure messages show texts, not their bytes.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace zc::test {

using Bytes = std::vector<uint8_t>;

inline QByteArray Ini(int protocol, int lang) {
    return QByteArray("[Settings]\nPort=/dev/null\nBaud=115200\nParity=0\nCRC=0\nProtocol=") +
           QByteArray::number(protocol) + "\nLang=" + QByteArray::number(lang) + "\n";
}

struct Board : AppFixture {
    // protocol 1 BINR, 0 NMEA; lang 1 English, 0 Russian; service mode on.
    explicit Board(int protocol = 1, int lang = 1, double ppi = 96.0)
        : AppFixture(ppi, "-S", Ini(protocol, lang)) {
        main().show();
        main().SettingsDialog()->cbCheckConnect->setChecked(false);
        main().Button_OpenClick();
        // The receiver answers, as the decoder would show it: the probe ends at its first look.
        auto* g = main().StringGridMain;
        g->SetCell(1, 0, "16/04/2013");
        g->SetCell(1, 1, "12:00:00");
        g->SetCell(7, 0, "1234");
        g->SetCell(7, 2, "9");
        clock.advance(1);
        port->clearWritten();
        for (Form* f : forms->All())
            QObject::connect(f, &Form::Closed, [this, f] { ++closes[f->objectName()]; });
    }
    Form* form(const QString& name) { return forms->FindForm(name); }
    // A tick by the operator (a tick set from code runs nothing).
    static void Tick(CheckList* list, int item, bool on) {
        list->item(item)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    void SetEnglish(bool on) { main().cbEng->setChecked(on); }
    // Hands a frame to the decoder as the framer leaves it: 10 id data [CRC block] 10 03.
    void Decode(uint8_t id, const Bytes& data, bool crcBlock = false) {
        Bytes f = {0x10, id};
        f.insert(f.end(), data.begin(), data.end());
        if (crcBlock)
            f.insert(f.end(), {0x10, 0xFF, 0x00, 0x00});
        f.insert(f.end(), {0x10, 0x03});
        auto& rx = main().Rx;
        std::copy(f.begin(), f.end(), rx.PacketBuffer.begin());
        rx.PacketLength = int32_t(f.size());
        main().DecodeBinrResponse();
    }
    // The texts of the message boxes shown so far, each of which must have the caption "Error".
    QStringList ErrorTexts() const {
        QStringList shown;
        for (const auto& m : messages->shown) {
            shown << m.text;
            EXPECT_EQ(m.caption, "Error") << m.text.toStdString();
        }
        return shown;
    }
    // The bytes written to the port since the last call.
    Bytes TakeSent() {
        Bytes b = port->written();
        port->clearWritten();
        return b;
    }
    // The texts of the message boxes shown since the last call, whatever their captions.
    QStringList TakeMessages() {
        QStringList texts;
        for (const auto& m : messages->shown)
            texts << m.text;
        messages->shown.clear();
        return texts;
    }
    std::map<QString, int> closes;
};

inline QStringList Lines(const QPlainTextEdit* memo) {
    const QString t = memo->toPlainText();
    return t.isEmpty() ? QStringList() : t.split('\n');
}

} // namespace zc::test
