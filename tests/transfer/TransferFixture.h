// A transfer dialog on the whole program (fake port, virtual time), with a scripted receiver:
// every frame the dialog writes is taken apart, timed and, when the script says so, answered
// with frames as the decoder would get them.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include <QFile>

#include "dialogs/DialogFixture.h"
#include "platform/FileDialogs.h"

namespace zc::test {

struct Sent {
    int64_t at; // ms after the fixture's start
    Bytes data; // the request's data, unstuffed
};

// What a scripted receiver gives for one request: one frame or none, or a run of frames.
inline std::vector<Bytes> Frames(const std::optional<Bytes>& a) {
    return a ? std::vector<Bytes>{*a} : std::vector<Bytes>{};
}
inline std::vector<Bytes> Frames(const std::vector<Bytes>& a) {
    return a;
}

template <class Reply> struct TransferBoard : Board {
    // Opens the dialog of row `row` of the main window's second list.
    TransferBoard(const char* dialogName, int row, uint8_t answerId, int lang, double ppi)
        : Board(1, lang, ppi), answerId(answerId) {
        Form* f = form(dialogName);
        Tick(main().CheckListBox2, row, true);
        if (!f->isVisible())
            f->ShowForm();
        start = clock.nowMs();
        messages->whileShown = [this](const ShownMessage&) {
            shownAt.push_back(clock.nowMs() - start);
        };
        port->clearWritten();
    }
    // Runs virtual time in 100 ms steps (every send and wait of the workers falls on one),
    // answering each frame written as `receiver` says.
    void Run(int64_t ms) {
        for (int64_t t = 0; t < ms; t += 100) {
            clock.advance(100);
            Collect();
        }
    }
    void Collect() {
        while (seen < port->writes.size()) {
            const Bytes& w = port->writes[seen++];
            Bytes data;
            // 10 id data 10 03, every 0x10 of the data doubled.
            for (size_t i = 2; i + 2 < w.size(); ++i) {
                data.push_back(w[i]);
                if (w[i] == 0x10)
                    ++i;
            }
            sent.push_back({clock.nowMs() - start, data});
            if (receiver)
                for (const Bytes& answer : Frames(receiver(data)))
                    Decode(answerId, answer);
        }
    }
    std::vector<int64_t> Times() const {
        std::vector<int64_t> t;
        for (const Sent& s : sent)
            t.push_back(s.at);
        return t;
    }
    void Click(QPushButton* b) {
        start = clock.nowMs();
        b->click();
        Collect();
    }
    uint8_t answerId;
    std::function<Reply(const Bytes& request)> receiver;
    std::vector<Sent> sent;
    std::vector<int64_t> shownAt;
    size_t seen = 0;
    int64_t start = 0;
};

// All of the buttons are enabled.
inline bool Enabled(std::initializer_list<QPushButton*> buttons) {
    for (QPushButton* b : buttons)
        if (!b->isEnabled())
            return false;
    return true;
}

inline QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
inline void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The file dialogs answer with `path` and report what they proposed.
struct FileAnswer {
    explicit FileAnswer(const QString& path) {
        SetFileDialogAnswerForTests([this, path](const QString& initial) {
            proposed = initial;
            return path;
        });
    }
    ~FileAnswer() { SetFileDialogAnswerForTests({}); }
    QString proposed;
};

} // namespace zc::test
