// The receiver test end to end: the real program and port against the receiver simulator over a
// pseudo-terminal, in both languages, with a passing and a failing result.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <vector>

#include "DialogFixture.h"
#include "dialogs/Packet11_43.h"
#include "e2e/ProgramOnPty.h"
#include "sim/Simulator.h"

#include "common/WaitUntil.h"

using namespace std::chrono_literals;

namespace {

using Program = zc::test::ProgramOnPty;

// Waits for the next request of the id after `from` requests; its data, or none.
std::optional<std::vector<uint8_t>> NextRequest(zc::sim::Simulator& s, uint8_t id, size_t& from) {
    std::optional<std::vector<uint8_t>> data;
    WaitUntil(
        [&] {
            const auto r = s.requests();
            for (size_t i = from; i < r.size(); ++i)
                if (r[i].id == id) {
                    data = r[i].data;
                    from = i + 1;
                    return true;
                }
            return false;
        },
        5000);
    return data;
}

QStringList U(std::initializer_list<const char*> lines) {
    QStringList l;
    for (const char* s : lines)
        l << QString::fromUtf8(s);
    return l;
}

} // namespace

TEST(ReceiverTestPty, StartTestAndLastResultAgainstTheReceiver) {
    const struct {
        int lang;
        QStringList progress, passed, failed;
    } cases[] = {
        {1, U({"Testing..."}),
         U({"Testing complete.", "CPU ........... OK", "RAM ........... OK", "Flash ......... OK",
            "Interrupts .... OK", "Antenna ....... OK", "Channels ...... OK"}),
         U({"Testing complete.", "Trakt 0 ....... OK", "Trakt 1 ....... ERROR",
            "Trakt 2 ....... OK", "Trakt 3 ....... OK", "Antenna ....... ERROR",
            "Channel  #01   ERROR", "Channel  #07   ERROR"})},
        {0, U({"Идет тестирование..."}),
         U({"Тестирование закончено.", "Процессор...... НОРМА", "ОЗУ............ НОРМА",
            "ПЗУ............ НОРМА", "Прерывания..... НОРМА", "Антенна........ НОРМА",
            "Каналы......... НОРМА", "Тестирование закончено."}),
         U({"Тестирование закончено.", "Тракт 0....... НОРМА", "Тракт 1....... ОШИБКА",
            "Тракт 2....... НОРМА", "Тракт 3....... НОРМА", "Антенна....... ОШИБКА",
            "Отказ 1-ого  канала", "Отказ 7-ого канала"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang ? "English" : "Russian");
        zc::sim::Options options;
        options.tick = 200ms;
        options.moving = false;
        zc::sim::Simulator receiver(options);
        ASSERT_TRUE(receiver.start()) << receiver.error();
        Program p(receiver.portPath(), c.lang);
        // The test is about the dialog: a slow machine must not let the connection check end the
        // link before the main window has filled.
        p.main().SettingsDialog()->cbCheckConnect->setChecked(false);
        p.main().Button_OpenClick();
        ASSERT_TRUE(p.main().LinkRunning()) << "the port did not open";
        ASSERT_TRUE(WaitUntil([&] { return receiver.clientConnected(); }, 2000));
        size_t seen = receiver.requests().size();

        // The operator ticks the receiver test's row and starts the test, which passes.
        zc::test::Board::Tick(p.main().CheckListBox1, 0, true);
        zc::Packet11_43Form* dialog = p.forms->Packet11_43;
        ASSERT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->windowTitle(),
                  QString::fromUtf8(c.lang ? "Receiver test" : "Тест РПУ (11->43)"));
        // Every state of the memo: the progress line may be followed at once by the result.
        std::vector<QStringList> shown;
        QObject::connect(dialog->Memo1, &QPlainTextEdit::textChanged, dialog->Memo1,
                         [&] { shown.push_back(zc::test::Lines(dialog->Memo1)); });
        receiver.setSelfTest({0, 0x00, 0});
        dialog->Button2->click();
        EXPECT_EQ(NextRequest(receiver, 0x11, seen), std::vector<uint8_t>{0x01});
        EXPECT_TRUE(WaitUntil([&] { return zc::test::Lines(dialog->Memo1) == c.passed; }, 5000))
            << zc::test::Lines(dialog->Memo1).join(" | ").toStdString();
        EXPECT_NE(std::find(shown.begin(), shown.end(), c.progress), shown.end())
            << "the progress line alone was never shown";

        // "Last result": the receive paths have failed since.
        receiver.setSelfTest({2, 0x82, 0x41});
        dialog->Button1->click();
        EXPECT_EQ(NextRequest(receiver, 0x11, seen), std::vector<uint8_t>{0x00});
        EXPECT_TRUE(WaitUntil([&] { return zc::test::Lines(dialog->Memo1) == c.failed; }, 5000))
            << zc::test::Lines(dialog->Memo1).join(" | ").toStdString();
        EXPECT_EQ(dialog->ChannelFailMask, 0x41u);
        QObject::disconnect(dialog->Memo1, &QPlainTextEdit::textChanged, dialog->Memo1, nullptr);

        // Closing the dialog unticks its row.
        dialog->close();
        EXPECT_FALSE(p.main().CheckListBox1->Checked(0));
        EXPECT_EQ(p.main().ReceptionErrors(), 0u);
        EXPECT_TRUE(p.shownTexts().isEmpty()) << p.shownTexts().join(" | ").toStdString();
        p.main().StopLink();
        receiver.stop();
    }
}
