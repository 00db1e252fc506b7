// The receiver test dialog: starts the receiver's self-test or asks for the last result
// (request 0x11) and shows the result lines of the answer 0x43 in its memo. The decoder writes
// the progress line and the Russian result lines itself and calls ShowReceiverTestResult for the
// English ones.
#pragma once

#include <QPlainTextEdit>
#include <QPushButton>

#include <cstdint>

#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class Packet11_43Form : public Form {
    Q_OBJECT
public:
    explicit Packet11_43Form(ComPortModuleForm& main);

    // "Last result": 10 11 00 10 03.
    void Button1Click();
    // "Start test": 10 11 01 10 03.
    void Button2Click();
    // The English result lines: clears the memo and writes them from the result flags and
    // ChannelFailMask; kind is non-zero for a result of test kind 0 and 0 for test kind 2.
    void ShowReceiverTestResult(uint8_t flags, int32_t kind);

    QPushButton* Button1;
    QPushButton* Button2;
    QPlainTextEdit* Memo1; // read-only, one result line per memo line
    // The channel failure mask of the last result answer: bit n set = channel n + 1 failed.
    uint32_t ChannelFailMask = 0;

protected:
    void FormShow() override;

private:
    void SendTest(uint8_t data);
    ComPortModuleForm& main_;
};

} // namespace zc
