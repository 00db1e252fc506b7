// The 0xA1 answers of the group-delay calibration as the decoder shows them, in both CRC modes:
// the finished answer with its message, results file and cyclic repeat, the progress caption,
// result and stored tables, and table numbers that name no table.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>

#include "CalibrationFixture.h"
#include "platform/Cp1251.h"
#include "service/DelayCalibration.h"
#include "service/DelayTableFile.h"

using zc::test::A0;
using zc::test::Bytes;
using zc::test::Calibration;
using zc::test::Ramp;

namespace {

// Start of the window title that the finished and progress answers share; each test appends the
// rest.
const char kCaptionHead[] = "Запрос результатов калибровки ГВЗ (A0->A1)";

struct Answers : Calibration {
    explicit Answers(bool crc) : crc(crc) { main().Rx.CrcMode = crc ? 1 : 0; }
    // Sets the link's mode again before decoding and adds the CRC block exactly when that mode is
    // on, so frame and link agree in both runs of a test.
    void Feed(const Bytes& data) {
        main().Rx.CrcMode = crc ? 1 : 0;
        Answer(data, crc);
    }
    void Finished() { Feed({0x00}); }
    // Starts a run through the dialog's own controls. With a null averaging the start request is
    // 01 alone; with "7" it is 01 07. This click already sends the first start, so a count of 3
    // leaves two repeats.
    void StartCyclic(const char* count, const char* averaging = nullptr) {
        Dialog().CheckBox2->setChecked(true);
        Dialog().LabeledEdit2->setText(count);
        if (averaging) {
            Dialog().CheckBox1->setChecked(true);
            Dialog().LabeledEdit1->setText(averaging);
        }
        Dialog().Button3->click();
    }
    bool crc;
};

class A1 : public ::testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(CrcModes, A1, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "crc" : "plain"; });

TEST_P(A1, FinishedShowsTheMessageAndCaptionAndWritesTheRecordOnlyWhileTicked) {
    Answers a(GetParam());
    a.Finished();
    ASSERT_EQ(a.messages->shown.size(), 1u);
    EXPECT_EQ(a.messages->shown[0].caption, "Information");
    EXPECT_EQ(a.messages->shown[0].text, "Калибровка закончена!!!");
    EXPECT_EQ(a.messages->shown[0].icon, zc::MsgIcon::None);
    EXPECT_EQ(a.Dialog().windowTitle(), QString(kCaptionHead) + " - Калибровка закончена.");
    EXPECT_FALSE(QFile::exists(a.Path("gdt.txt")));
    // No cycle was started, so the finished answer triggers no request.
    EXPECT_TRUE(a.Sent().empty());

    a.Dialog().CheckBox3->setChecked(true);
    a.main().Data.DelayTable[0][0] = 5.0f;
    a.Finished();
    a.Finished();
    const QByteArray record = zc::DelayRecord(a.main().Data.DelayTable);
    // The second answer appends to the file; opening it with truncation would leave a single
    // record.
    EXPECT_EQ(a.Read("gdt.txt"), record + record);
    EXPECT_EQ(a.messages->shown.size(), 3u);
}

TEST_P(A1, ResultsFileThatCannotBeOpenedIsReportedAndTheCycleGoesOn) {
    Answers a(GetParam());
    // The folder does not exist, so opening gdt.txt in it fails.
    a.main().Mode.StartDirectory = a.Path("missing");
    a.Dialog().CheckBox3->setChecked(true);
    a.StartCyclic("2");
    // Drops the first start from the port's record, leaving only the repeat to be compared below.
    a.Sent();
    a.Finished();
    ASSERT_EQ(a.messages->shown.size(), 2u);
    EXPECT_EQ(a.messages->shown[1].caption, "Can't open file");
    EXPECT_EQ(a.messages->shown[1].text, "Error!");
    EXPECT_EQ(a.messages->shown[1].icon, zc::MsgIcon::Warning);
    EXPECT_EQ(a.Sent(), std::vector<Bytes>{A0({0x01})});
}

// The repeat must be built from the settings of the run, not from the last frame sent. The
// requests made between the answers would expose a plain resend.
TEST_P(A1, CyclicRunOfThreeRepeatsTheFullStartTwiceWhateverWasSentMeanwhile) {
    Answers a(GetParam());
    a.StartCyclic("3", "7");
    EXPECT_EQ(a.Sent(), std::vector<Bytes>{A0({0x01, 0x07})});
    a.Dialog().AskButton[1]->click(); // 03 02 in the template
    a.Finished();
    auto sent = a.Sent();
    // Index 0 is the request just clicked, index 1 the repeat caused by the finished answer.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], A0({0x01, 0x07}));
    a.Dialog().SetButton[3]->click(); // a table sent: 94 bytes in the template
    a.Finished();
    sent = a.Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], A0({0x01, 0x07}));
    // Third finished answer of three: the count is reached and nothing more is sent.
    a.Finished();
    EXPECT_TRUE(a.Sent().empty());
    EXPECT_EQ(a.main().Data.CalibrationCycle, 3);
}

TEST_P(A1, CancelEndsTheCycle) {
    Answers a(GetParam());
    a.StartCyclic("3");
    a.Finished();
    EXPECT_EQ(a.Sent(), (std::vector<Bytes>{A0({0x01}), A0({0x01})}));
    a.Dialog().Button2->click();
    EXPECT_EQ(a.Sent(), std::vector<Bytes>{A0({0x00})});
    a.Finished();
    a.Finished();
    EXPECT_TRUE(a.Sent().empty());
    // Three finished answers came, but only the one before the cancel is counted.
    EXPECT_EQ(a.main().Data.CalibrationCycle, 1);
}

TEST_P(A1, ProgressSetsTheCaptionOnly) {
    Answers a(GetParam());
    const auto before = a.main().Data.DelayTable;
    // The second byte tells progress (00) from a result table (01); the third is the table number
    // shown in the caption.
    a.Feed({0x01, 0x00, 0x03});
    EXPECT_EQ(a.Dialog().windowTitle(),
              QString(kCaptionHead) + " - Калибровка каналов... Таблица №3");
    EXPECT_EQ(a.main().Data.DelayTable, before);
    EXPECT_TRUE(a.messages->shown.empty());
}

TEST_P(A1, ResultTableOfA94ByteFrameStores21ValuesAndKeepsRow21) {
    Answers a(GetParam());
    // A marker in the last row shows whether a short table overwrites it.
    a.main().Data.DelayTable[21][4] = -1.0f;
    const std::vector<float> v = Ramp(700e-6f, 1e-6f, 21);
    // Three head bytes and 21 floats make 87, and the three added below make 90. A 22nd value
    // would need 91.
    Bytes d = Calibration::TableData(0x01, {0x01, 0x05}, v);
    d.insert(d.end(), {0xAA, 0xBB, 0xCC}); // 90 data bytes: no 22nd value
    a.Feed(d);
    const auto& t = a.main().Data.DelayTable;
    // Table 5 goes to column 4. The product is taken in double and then narrowed, as an exact
    // float comparison needs the same rounding.
    EXPECT_EQ(t[0][4], float(double(v[0]) * 1e6));
    EXPECT_EQ(t[20][4], float(double(v[20]) * 1e6));
    EXPECT_EQ(t[21][4], -1.0f);
    EXPECT_EQ(a.Dialog().Grid[4]->Cell(1, 1), "700.0");
    EXPECT_FALSE(QFile::exists(a.Path("gdt.txt")));

    // A full table of 91 data bytes does reach row 21.
    a.Feed(Calibration::TableData(0x01, {0x01, 0x05}, Ramp(1e-6f, 0, 22)));
    EXPECT_EQ(t[21][4], 1.0f);
}

TEST_P(A1, BackgroundCalibrationWritesEachResultTableUntilCancel) {
    Answers a(GetParam());
    a.Dialog().Button4->click();
    std::vector<float> v(22, 0.0f);
    v[0] = 12.5e-6f;
    v[21] = -3.2e-6f;
    a.Feed(Calibration::TableData(0x01, {0x01, 0x02}, v));
    const QByteArray file = a.Read("gdt.txt");
    const QList<QByteArray> lines = file.split('\n');
    // A blank line, the title and 22 rows end in 24 line feeds, so the split gives 25 pieces.
    // Table row r is piece r + 2, which puts row 21 at 23.
    ASSERT_EQ(lines.size(), 25) << file.toStdString();
    EXPECT_TRUE(file.startsWith(zc::ToCp1251("\r\nТаблица №2\r\n")));
    EXPECT_EQ(lines[2], " -7     12.5   \r");
    EXPECT_EQ(lines[3], " -6      0.0   \r");
    EXPECT_EQ(lines[23], "GPS   -3.2   \r");
    a.Feed({0x03, 0x02, 0, 0, 0, 0}); // a stored table is never written
    a.Dialog().Button2->click();
    a.Feed(Calibration::TableData(0x01, {0x01, 0x02}, v));
    EXPECT_EQ(a.Read("gdt.txt"), file);
}

TEST_P(A1, StoredTable8FillsColumn7AndSheet8) {
    Answers a(GetParam());
    a.Dialog().CheckBox3->setChecked(true);
    // A stored table has a two-byte head, so all 22 values fit in 90 data bytes. The last is 150 +
    // 21 * 2 = 192 after scaling, shown in grid row 22 because row 0 is not a value.
    const std::vector<float> v = Ramp(150e-6f, 2e-6f);
    a.Feed(Calibration::TableData(0x03, {0x08}, v));
    const auto& t = a.main().Data.DelayTable;
    EXPECT_EQ(t[21][7], float(double(v[21]) * 1e6));
    EXPECT_EQ(t[21][6], 0.0f);
    EXPECT_EQ(a.Dialog().Grid[7]->Cell(1, 22), "192.0");
    EXPECT_EQ(a.Dialog().Grid[6]->Cell(1, 22), "0");
    EXPECT_FALSE(QFile::exists(a.Path("gdt.txt")));
}

TEST_P(A1, TableNumbersOutside1To8StoreNothing) {
    Answers a(GetParam());
    // With background calibration on, an accepted result table would also create the file, so its
    // absence below means something.
    a.Dialog().Button4->click();
    const auto before = a.main().Data.DelayTable;
    // The neighbours of the valid range and the largest byte; as columns, 0 and 9 would be -1 and
    // 8.
    for (uint8_t n : {0, 9, 255}) {
        SCOPED_TRACE(int(n));
        a.Feed(Calibration::TableData(0x03, {n}, Ramp(1e-6f, 1e-6f)));
        a.Feed(Calibration::TableData(0x01, {0x01, n}, Ramp(1e-6f, 1e-6f)));
        EXPECT_EQ(a.main().Data.DelayTable, before);
    }
    EXPECT_FALSE(QFile::exists(a.Path("gdt.txt")));
    // The frames have valid lengths, so a bad table number is ignored without counting as a
    // reception error.
    EXPECT_EQ(a.main().ReceptionErrors(), 0u);
}

TEST_P(A1, OtherLengthsAreReceptionErrors) {
    Answers a(GetParam());
    const auto before = a.main().Data.DelayTable;
    // Ten values give 42 data bytes instead of 90.
    a.Feed(Calibration::TableData(0x03, {0x01}, Ramp(1e-6f, 1e-6f, 10)));
    // Begins like the finished answer, but four bytes are not its length, so no message appears.
    a.Feed({0x00, 0x00, 0x00, 0x00});
    EXPECT_EQ(a.main().ReceptionErrors(), 2u);
    EXPECT_EQ(a.main().Data.DelayTable, before);
    EXPECT_TRUE(a.messages->shown.empty());
}

} // namespace
