// The almanac file, the dialog's save and load, and the memo window.
#include <gtest/gtest.h>

#include <QFile>

#include "platform/Cp1251.h"
#include "platform/FileDialogs.h"
#include "transfer/ALM_Memo.h"
#include "transfer/AlmanacFile.h"
#include "transfer/AlmanacFixture.h"

namespace zc::test {
namespace {

// The values are binary fractions, so they are exact in memory and any difference after a round
// trip comes from the text format.
GpsAlmanacRecord Gps5() {
    GpsAlmanacRecord r;
    r.System = 1;
    r.Number = 5;
    r.Health = 0;
    r.Spare = 77; // not in the file: a load gives it the number
    r.Eccentricity = 0.015625f;
    r.InclinationCorrection = 0.25f;
    r.RightAscensionRate = -0x1p-29f;
    r.SqrtSemiMajorAxis = 5153.625;
    r.RightAscension = -1.5f;
    r.ArgumentOfPerigee = 0.75f;
    r.MeanAnomaly = 2.125f;
    r.Af0m = 0x1p-17f;
    r.Af1 = -0x1p-40f;
    r.Af0l = 0;
    r.TimeOfWeek = Float80FromLongDouble(319488.5L);
    r.Week = -3;
    return r;
}

// Carrier 250 does not fit a signed byte, so it shows that the field is written and read as
// unsigned. Some fractions need more than six decimals: -0x1p-20 is written as -0.000001.
GlonassAlmanacRecord Glonass3() {
    GlonassAlmanacRecord r;
    r.System = 2;
    r.Number = 3;
    r.Health = 1;
    r.CarrierNumber = 250;
    r.TimeCorrection = -0x1p-20f;
    r.AscendingNodeLongitude = 0.5f;
    r.InclinationCorrection = -0.0078125f;
    r.Eccentricity = 0x1p-9f;
    r.ArgumentOfPerigee = 1.125f;
    r.AscendingNodeTime = 3600.5f;
    r.DraconianPeriodCorrection = -2655.75;
    r.DraconianPeriodRate = 0x1p-13f;
    r.DayNumber = 1461;
    return r;
}

// The slot is the satellite number less one: GPS 5 sits in Gps[4] and GLONASS 3 in Glonass[2].
AlmanacTables Golden() {
    AlmanacTables t;
    t.Gps[4] = Gps5();
    t.Glonass[2] = Glonass3();
    return t;
}

// Line order is part of the format, because the reader goes by position. The week comes before the
// time of week, small GPS terms use exponents, and empty slots leave no lines. A GPS record takes
// 14 lines, a GLONASS one 12.
QByteArray GoldenFile() {
    return ToCp1251(QString::fromUtf8("GPS: id=5\r\n"
                                      "     health=0\r\n"
                                      "     eccentricity=0.015625\r\n"
                                      "     corr. to inclination=0.250000\r\n"
                                      "     rate of right ascention=-1.862645e-09\r\n"
                                      "     square root of semi-major axis=5153.625\r\n"
                                      "     right ascention parameter=-1.500000\r\n"
                                      "     argument of perigee=0.750000\r\n"
                                      "     mean anomaly=2.125000\r\n"
                                      "     Af0m=7.629395e-06\r\n"
                                      "     Af1=-9.094947e-13\r\n"
                                      "     Af0l=0.000000e+00\r\n"
                                      "     week almanac=-3\r\n"
                                      "     time of week almanac=319488.500000\r\n"
                                      "GLONASS: id=3\r\n"
                                      "     здоровье=1\r\n"
                                      "     номер литера=250\r\n"
                                      "     уход шкалы времени спутника=-0.000001\r\n"
                                      "     долгота первого внутри суток восходящего узла=0.500000\r\n"
                                      "     наклонение орбиты=-0.007812\r\n"
                                      "     эксцентриситет=0.001953\r\n"
                                      "     аргумент перигея орбиты спутника=1.125000\r\n"
                                      "     время прохождения восходящего узла орбиты=3600.500000\r\n"
                                      "     драконический период=-2655.750000\r\n"
                                      "     скорость изменения драконического периода=0.000122\r\n"
                                      "     номер дня=1461\r\n"));
}

TEST(AlmanacFile, TheWriterGivesTheGoldenFileInCp1251) {
    const QByteArray file = WriteAlmanacFile(Golden());
    EXPECT_EQ(file, GoldenFile());
    // Spelled out in bytes, because the golden file itself goes through ToCp1251 and could not
    // reveal a wrong conversion there.
    EXPECT_TRUE(file.contains("\r\n     \xe7\xe4\xee\xf0\xee\xe2\xfc\xe5=1\r\n")); // здоровье
    EXPECT_TRUE(WriteAlmanacFile(AlmanacTables{}).isEmpty());
}

TEST(AlmanacFile, ReadingAndWritingAgainGivesTheSameBytesAndExactIntegers) {
    const auto t = ReadAlmanacFile(GoldenFile());
    ASSERT_TRUE(t);
    // The values were rounded by the first writing, yet they must print as the same text again.
    EXPECT_EQ(WriteAlmanacFile(*t), GoldenFile());
    const GpsAlmanacRecord& g = t->Gps[4];
    EXPECT_EQ(g.System, 1);
    EXPECT_EQ(g.Number, 5);
    EXPECT_EQ(g.Spare, 5);
    EXPECT_EQ(g.Week, -3);
    EXPECT_EQ(g.SqrtSemiMajorAxis, 5153.625);
    EXPECT_EQ(g.TimeOfWeek, Float80FromLongDouble(319488.5L));
    const GlonassAlmanacRecord& r = t->Glonass[2];
    EXPECT_EQ(r.System, 2);
    EXPECT_EQ(r.Health, 1);
    EXPECT_EQ(r.CarrierNumber, 250);
    EXPECT_EQ(r.DayNumber, 1461);
    EXPECT_EQ(r.DraconianPeriodCorrection, -2655.75);
    // Written values come back within their written precision.
    EXPECT_NEAR(r.TimeCorrection, -0x1p-20f, 0.5e-6);
    EXPECT_FLOAT_EQ(g.RightAscensionRate, -1.862645e-09f);
}

// Having nothing to read is a success with empty tables, unlike damage, which gives no tables at
// all. Blank lines count as nothing.
TEST(AlmanacFile, AnEmptyFileHoldsNoRecord) {
    const auto t = ReadAlmanacFile({});
    ASSERT_TRUE(t);
    EXPECT_TRUE(WriteAlmanacFile(*t).isEmpty());
    ASSERT_TRUE(ReadAlmanacFile(" \r\n\r\n"));
}

// Builds a 14-line GPS record with meaningless labels. The values after health are 1.5, 2.5 up to
// 12.5, so a value found in a field tells which line it was read from.
QByteArray OneGps(const char* head, int id, int health) {
    QByteArray f = QByteArray(head) + " id=" + QByteArray::number(id) + "\r\n     health=" +
                   QByteArray::number(health) + "\r\n";
    for (int i = 0; i < 12; ++i)
        f += "     x=" + QByteArray::number(i + 1) + ".5\r\n";
    return f;
}

TEST(AlmanacFile, TheHeadIsItsFirstThreeCharacters) {
    struct Case {
        const char* head;
        bool gps;
    };
    // Case matters and two letters are too few, but whatever follows the third is ignored. An
    // unknown head is no error: the read succeeds and the slot stays empty.
    for (const Case c : {Case{"GPS:", true}, Case{"GPSX", true}, Case{"GPS", true},
                         Case{"gps:", false}, Case{"GP", false}}) {
        SCOPED_TRACE(c.head);
        const auto t = ReadAlmanacFile(OneGps(c.head, 5, 1));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->Gps[4].Number, c.gps ? 5 : 0);
        if (c.gps) {
            EXPECT_EQ(t->Gps[4].Health, 1);
            EXPECT_EQ(t->Gps[4].Eccentricity, 1.5f);
            // The week is the eleventh value after health; its text 11.5 read as an integer gives
            // 11.
            EXPECT_EQ(t->Gps[4].Week, 11);
        }
    }
    const auto g = ReadAlmanacFile(WriteAlmanacFile(Golden()).replace("GLONASS:", "GLOBAL"));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->Glonass[2].Number, 3);
}

TEST(AlmanacFile, TheLabelsAreNeverRead) {
    QByteArray f = GoldenFile();
    const QByteArray health = "     health=0\r\n", ecc = "     eccentricity=0.015625\r\n";
    // Health now gets the text 0.015625 and eccentricity gets 0, so both end up zero. A reader
    // that matched labels would still find 0.015625 for eccentricity.
    f.replace(health + ecc, ecc + health); // swapped lines swap their values
    const auto t = ReadAlmanacFile(f);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Gps[4].Health, 0);             // "0.015625" read as an integer
    EXPECT_EQ(t->Gps[4].Eccentricity, 0.0f);
}

TEST(AlmanacFile, IdsWithoutASlotAreReadPast) {
    // Just outside the ranges at both ends: GPS has slots for 1 to 32, GLONASS for 1 to 24.
    for (const char* bad : {"GPS: id=0", "GPS: id=33", "GLONASS: id=25", "GLONASS: id=0"}) {
        SCOPED_TRACE(bad);
        AlmanacTables one;
        one.Gps[0] = Gps5();
        one.Gps[0].Number = 1;
        QByteArray f = WriteAlmanacFile(one);
        // Only the id is altered in a well-formed record, so its value lines all remain and have
        // to be consumed.
        f.replace("GPS: id=1", bad);
        if (QByteArray(bad).startsWith("GLO")) {
            // A GLONASS record in place of the GPS one.
            AlmanacTables g;
            g.Glonass[0] = Glonass3();
            g.Glonass[0].Number = 1;
            f = WriteAlmanacFile(g).replace("GLONASS: id=1", bad);
        }
        // With the golden records behind it, a bad record that was stored, or left some lines
        // unread, would change the rewritten file.
        const auto t = ReadAlmanacFile(f + GoldenFile());
        ASSERT_TRUE(t);
        EXPECT_EQ(WriteAlmanacFile(*t), GoldenFile()); // the next records are read whole
    }
}

TEST(AlmanacFile, ADamagedFileIsNotRead) {
    QByteArray noNumber = GoldenFile();
    noNumber.replace("mean anomaly=2.125000", "mean anomaly=abc");
    QByteArray noEquals = GoldenFile();
    // Cuts the last line inside its label, before the equals sign: the 12 bytes are the final five
    // letters and spaces of the label, then =1461 and the line end.
    noEquals.chop(12);
    QByteArray noId = GoldenFile();
    noId.replace("GLONASS: id=3", "GLONASS: id=abc");
    // One bad spot rejects the whole file, even where the GPS record before it is intact, so a
    // caller never gets half-filled tables.
    for (const QByteArray& f : {noNumber, GoldenFile().left(GoldenFile().size() / 2), noEquals, noId})
        EXPECT_FALSE(ReadAlmanacFile(f)) << f.right(40).toStdString();
    // Words of no record are read past to the end.
    EXPECT_TRUE(ReadAlmanacFile("abc"));
}

TEST(AlmanacFile, SaveProposesTheStartDirectoryAndWritesInEitherLanguage) {
    // Language 0 is Russian and 1 English. The file has to be identical in both, Russian GLONASS
    // labels included, so that it can be exchanged between them.
    for (int lang : {0, 1}) {
        AlmanacBoard b(lang);
        b.dialog->Almanac = Golden();
        const QString path = b.dir.filePath("out.alm");
        // The answer is in force only while this object lives, so it must be created before the
        // click and outlast it.
        FileAnswer answer(path);
        b.dialog->BitBtn_Zapis->click();
        EXPECT_EQ(answer.proposed, b.main().Mode.StartDirectory + "/001.alm");
        EXPECT_EQ(ReadAll(path), GoldenFile()) << lang;
        EXPECT_TRUE(b.messages->shown.empty());
    }
}

TEST(AlmanacFile, LoadReplacesTheTablesAndLightsTheLamps) {
    AlmanacBoard b;
    Packet20_40Form& d = *b.dialog;
    // GPS 1 is absent from the file, so its slot has to be emptied by the load; merging would
    // leave it behind.
    d.Almanac.Gps[0] = Gps5();
    d.Almanac.Gps[0].Number = 1;
    const QString path = b.dir.filePath("in.alm");
    WriteAll(path, GoldenFile());
    FileAnswer answer(path);
    d.BitBtnZagrFromFile->click();
    EXPECT_EQ(d.Almanac.Gps[0].Number, 0);
    EXPECT_EQ(d.Almanac.Gps[4].Spare, 5);
    // Health 0 lights Green, any record with health 1 here Red, and a satellite without a record
    // goes Gray.
    EXPECT_EQ(d.Lamps->Picture(1, 5), LedPicture::Green);
    EXPECT_EQ(d.Lamps->Picture(2, 3), LedPicture::Red);
    EXPECT_EQ(d.Lamps->Picture(1, 1), LedPicture::Gray);
    EXPECT_TRUE(b.messages->shown.empty());

    const QString again = b.dir.filePath("again.alm");
    // Takes over from the answer above, so the save goes to a new file and the loaded one stays as
    // it was.
    FileAnswer save(again);
    d.BitBtn_Zapis->click();
    EXPECT_EQ(ReadAll(again), GoldenFile());
}

TEST(AlmanacFile, AFailedLoadLeavesTablesAndLamps) {
    AlmanacBoard b;
    Packet20_40Form& d = *b.dialog;
    // Gives the dialog a record and a Green lamp to lose if a failed load wrote anything before
    // giving up.
    b.Decode(0x40, GpsRecord(9));
    const QString damaged = b.dir.filePath("cut.alm");
    // 100 bytes end inside the label of the fifth line, before its equals sign, so the first
    // record is incomplete.
    WriteAll(damaged, GoldenFile().left(100));
    // A file that opens but cannot be parsed and one that does not exist lead to the same message.
    for (const QString& path : {damaged, b.dir.filePath("missing.alm")}) {
        SCOPED_TRACE(path.toStdString());
        b.messages->shown.clear();
        FileAnswer answer(path);
        d.BitBtnZagrFromFile->click();
        ASSERT_EQ(b.messages->shown.size(), 1u);
        EXPECT_EQ(b.messages->shown[0].text, "Can't open file!!!");
        EXPECT_EQ(b.messages->shown[0].caption, b.main().ApplicationTitle());
        EXPECT_EQ(d.Almanac.Gps[8].Number, 9);
        EXPECT_EQ(d.Lamps->Picture(1, 9), LedPicture::Green);
        EXPECT_TRUE(d.Button_Zapr->isEnabled() && d.BitBtn_Zagr->isEnabled());
    }
}

TEST(AlmanacFile, ASaveThatCannotOpenTheFileSaysSo) {
    AlmanacBoard b;
    // The folder does not exist, and opening a file for writing does not create it.
    FileAnswer answer(b.dir.filePath("no/such/dir/x.alm"));
    b.dialog->BitBtn_Zapis->click();
    ASSERT_EQ(b.messages->shown.size(), 1u);
    EXPECT_EQ(b.messages->shown[0].text, "Can't open file!!!");
}

// The cast is unchecked, so the name must be that of the form's real type.
ALM_MemoForm& MemoOf(AlmanacBoard& b) {
    return *static_cast<ALM_MemoForm*>(b.form("ALM_MemoForm"));
}

TEST(AlmanacMemo, AnEmptyGpsSlotShowsItsFourteenLines) {
    AlmanacBoard b;
    b.dialog->Button[3]->click(); // GPS 1
    ALM_MemoForm& memo = MemoOf(b);
    EXPECT_TRUE(memo.isVisible());
    const QStringList lines = Lines(memo.MemoALM);
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines[0], "GPS: id=0");
    EXPECT_EQ(lines[1], "     health=0");
    // The memo prints this value with an exponent, where the file has plain decimals. An empty
    // slot is shown as zeros here, though the file leaves it out.
    EXPECT_EQ(lines[5], "     square root of semi-major axis=0.000000e+00");
    EXPECT_EQ(lines[13], "     time of week almanac=0.000000e+00");
}

TEST(AlmanacMemo, ButtonsShowTheirSatellites) {
    AlmanacBoard b;
    b.dialog->Almanac = Golden();
    // A number alone is enough, since only the id line of these records is compared.
    b.dialog->Almanac.Gps[1].Number = 2;
    b.dialog->Almanac.Glonass[23].Number = 24;
    // Button indexes are not always satellite numbers: button 1 stands for GPS 2 and button 3 for
    // GPS 1. GLONASS buttons are 32 plus the number, so 35 is GLONASS 3.
    const struct {
        int button;
        const char* first;
    } cases[] = {{1, "GPS: id=2"}, {5, "GPS: id=5"}, {35, "GLONASS: id=3"}, {56, "GLONASS: id=24"}};
    for (const auto& c : cases) {
        b.dialog->Button[size_t(c.button)]->click();
        EXPECT_EQ(Lines(MemoOf(b).MemoALM).value(0), c.first) << c.button;
    }
    // The last click showed a GLONASS record; 12 lines prove that the text is replaced and not
    // appended to the earlier ones.
    EXPECT_EQ(Lines(MemoOf(b).MemoALM).size(), 12);
}

// Unlike the file, whose labels are fixed, the memo translates the GLONASS labels.
TEST(AlmanacMemo, GlonassLabelsFollowTheLanguage) {
    for (int lang : {0, 1}) {
        AlmanacBoard b(lang);
        b.dialog->Almanac = Golden();
        b.dialog->Button[35]->click();
        const QStringList lines = Lines(MemoOf(b).MemoALM);
        ASSERT_EQ(lines.size(), 12);
        EXPECT_EQ(lines[2], lang ? "     Carrier Number=250"
                                 : QString::fromUtf8("     номер литера=250"));
        EXPECT_EQ(lines[9], lang ? "     Correction to Mean Value of Draconian Period=-2.655750e+03"
                                 : QString::fromUtf8("     драконический период=-2.655750e+03"));
    }
}

TEST(AlmanacDialog, ShowingAgainGreysTheLampsAndClosingClosesTheMemo) {
    AlmanacBoard b;
    Packet20_40Form& d = *b.dialog;
    b.Decode(0x40, GpsRecord(6));
    // Disabled by hand, so that finding it enabled later proves that ShowForm resets it.
    d.BitBtn_Zagr->setEnabled(false);
    d.Button[6]->click();
    d.CloseForm();
    EXPECT_FALSE(MemoOf(b).isVisible());
    // Row 9 is the one the fixture ticked to open the dialog; closing has to untick it.
    EXPECT_FALSE(b.main().CheckListBox2->item(9)->checkState() == Qt::Checked);
    d.ShowForm();
    // The lamps start afresh at each showing while the tables are kept, so a Gray lamp does not
    // mean an empty slot.
    EXPECT_EQ(d.Lamps->Picture(1, 6), LedPicture::Gray);
    EXPECT_EQ(d.Almanac.Gps[5].Number, 6);
    EXPECT_TRUE(d.BitBtn_Zagr->isEnabled());
    EXPECT_EQ(d.Button_Zapr->text(), "Request");
    EXPECT_EQ(d.Button[3]->text(), "1");
    EXPECT_EQ(d.Button[1]->text(), "2");
    EXPECT_EQ(d.Button[33]->text(), "1");
}

} // namespace
} // namespace zc::test
