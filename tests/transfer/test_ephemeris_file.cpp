// The ephemeris file (001.efm) and the memo window.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Cp1251.h"
#include "transfer/EFM_Memo.h"
#include "transfer/EphemerisFile.h"
#include "transfer/EphemerisFixture.h"

namespace zc::test {
namespace {

// The values are short enough for the file's formats to write them in full, so that text read back
// gives the same bytes. A value with more digits would break the byte comparisons of the golden
// tests.
GpsEphemerisRecord Gps7() {
    GpsEphemerisRecord r;
    r.System = 1;
    r.Number = 7;
    r.Crs = -41.25f;
    r.DeltaN = 4.5e-9f;
    r.M0 = 0.515625;
    r.Cuc = -2.125e-6f;
    r.Eccentricity = 0.00357;
    r.Cus = 7.5e-6f;
    r.SqrtA = 5153.625;
    r.Toe = 345712.0;
    r.Cic = 1.0e-6f;
    r.Omega0 = -2.53125;
    r.Cis = -2.5e-7f;
    r.I0 = 0.975586;
    // Not a checksum: in the file this value stands under the label for the cosine correction to
    // the orbit radius.
    r.Crc = 219.5f;
    r.Omega = 0.6875;
    r.OmegaDot = -5.6e-8;
    r.IDot = 1.75e-9;
    r.Tgd = -7.0e-9f;
    // In milliseconds, as its English label says: 345607000 ms is 345607 s.
    r.Toc = 345607000.0;
    r.Af2 = 0;
    r.Af1 = -8.75e-11f;
    r.Af0 = 3.68e-4f;
    r.Ura = 2;
    r.Iode = 47;
    return r;
}

// Chosen like Gps7 to survive the text form: the coordinates need no more than three decimals and
// the velocities no more than six. Tau is written with six fixed decimals, and -0.000175 just
// fits.
GlonassEphemerisRecord Glonass7() {
    GlonassEphemerisRecord r;
    r.System = 2;
    r.Number = 7;
    r.CarrierNumber = -7;
    r.X = -10653.25;
    r.Y = 6331.5;
    r.Z = 20324.125;
    r.Vx = 1.28125;
    r.Vy = -1.8125;
    r.Vz = 0.859375;
    r.Ax = 8.75e-9;
    r.Ay = -1.75e-8;
    r.Az = 2.625e-8;
    r.TimeOfDay = 49500.0;
    r.Gamma = 1.05e-11f;
    r.Tau = -1.75e-4f;
    r.Age = 2;
    return r;
}

// One record in each table, at index 6 for satellite 7. The remaining slots are empty, and the
// writer must give no lines for them.
EphemerisTables Golden() {
    EphemerisTables t;
    t.Gps[6] = Gps7();
    t.Glonass[6] = Glonass7();
    return t;
}

// The values of the golden records as the file writes them, in line order.
const char* const kGpsValues[] = {
    "-41.250000",    "4.500000e-09",  "0.515625",      "-2.125000e-06", "3.570000e-03",
    "7.500000e-06",  "5153.625000",   "345712.000000", "1.000000e-06",  "-2.531250",
    "-2.500000e-07", "0.975586",      "219.500000",    "0.687500",      "-5.600000e-08",
    "1.750000e-09",  "-7.000000e-09", "345607000.000000", "0.000000e+00", "-8.750000e-11",
    "3.680000e-04",  "2",             "47"};
// The formats differ from field to field: three decimals for coordinates and time of day, six for
// velocities and the time correction, and exponents for accelerations and the frequency deviation.
const char* const kGlonassValues[] = {
    "-7",           "-10653.250",    "6331.500",     "20324.125",    "1.281250",
    "-1.812500",    "0.859375",      "8.750000e-09", "-1.750000e-08", "2.625000e-08",
    "49500.000",    "1.050000e-11",  "-0.000175",    "2"};

// The four label arrays run parallel to the value arrays: label i belongs to value i. GoldenFile
// loops over the values, so a label array with fewer entries would be read past its end. The
// wording is part of the file format and has to match to the letter.
const char* const kGpsEnglish[] = {
    "Sine Harmonic Correction Term to the Orbit Radius",
    "Mean Motion Difference From Computed Value",
    "Mean Anomaly at Reference Time",
    "Cosine Harmonic Correction Term to the Argument of Latitude",
    "Eccentricity",
    "Sine Harmonic Correction Term to the Argument of Latitude",
    "Square Root of the Semi-Major Axis",
    "Reference Time Ephemeris",
    "Cosine Harmonic Correction Term to the Angle of Inclination",
    "Longitude of Ascending Node of Orbit Plan at Weekly Epoch",
    "Sine Harmonic Correction Term to the Angle of Inclin",
    "Inclination Angle at Reference Time",
    "Cosine Harmonic Correction Term to the Orbit Radius",
    "Argument of Perigee",
    "Rate of Right Ascension",
    "Rate of Inclination Angle",
    "Estimated Group Delay Differential",
    "Clock Correction Reference Time, ms",
    "Clock Correction Term af2, ms/ms2",
    "Clock Correction Term af1, ms/ms",
    "Clock Correction Term af0, ms",
    "User Range Accuracy (URA)",
    "Issue of Data (IODE)"};
// Two entries are the same text, the 18th (Toc) and the 21st (Af0), so in a Russian file a label
// alone does not tell the field; its position does.
const char* const kGpsRussian[] = {
    "синусная поправка радиуса орбиты",
    "отличие главного движения от расчетного",
    "средняя аномалия",
    "косинусная поправка аргумента долготы",
    "эксцентриситет",
    "синусная поправка аргумента широты",
    "квадратный  корень главной полуоси",
    "опорное время привязки эфемерид",
    "косинусная поправка к углу наклонения",
    "долгота восходящего узла орбитальной плоскости",
    "синусная поправка к углу наклонения",
    "угол наклонения",
    "косинусная поправка радиуса орбиты",
    "аргумент перигея",
    "скорость изменения прямого восхождения",
    "скорость изменения угла наклонения",
    "оценка групповой дифференциальной задержки",
    "поправка времени, мс",
    "поправка времени, мс/мс2",
    "поправка времени, мс/мс",
    "поправка времени, мс",
    "точность измерения дальности потребителем",
    "идентификатор набора эфемерид"};
const char* const kGlonassEnglish[] = {
    "Carrier Number", "X-coordinates", "Y-coordinates", "Z-coordinates", "X-velocity",
    "Y-velocity", "Z-velocity", "X-acceleration", "Y-acceleration", "Z-acceleration",
    "Time Interval Within Current Day", "Relative Deviation of Predicted Carrier Frequency",
    "Correction of SV time relative to GLONASS time", "Age of Ephemeris"};
const char* const kGlonassRussian[] = {
    "литера", "координата по X", "координата по Y", "координата по Z", "скорость по X",
    "скорость по Y", "скорость по Z", "ускорение по X", "ускорение по Y", "ускорение по Z",
    "временной интервал внутри текущих суток", "относительное отклонение несущей частоты",
    "сдвиг временной шкалы спутника", "возраст эфемерид"};

// Builds the expected file without using the writer: a header with the id, then one line per field
// with five leading spaces and CRLF endings. The text becomes Windows-1251 at the end, where a
// Cyrillic letter takes one byte.
QByteArray GoldenFile(bool english) {
    QString text = "GPS: id=7\r\n";
    for (size_t i = 0; i < std::size(kGpsValues); ++i)
        text += QString("     %1=%2\r\n")
                    .arg(QString::fromUtf8(english ? kGpsEnglish[i] : kGpsRussian[i]),
                         QString::fromLatin1(kGpsValues[i]));
    text += "GLONASS: id=7\r\n";
    for (size_t i = 0; i < std::size(kGlonassValues); ++i)
        text += QString("     %1=%2\r\n")
                    .arg(QString::fromUtf8(english ? kGlonassEnglish[i] : kGlonassRussian[i]),
                         QString::fromLatin1(kGlonassValues[i]));
    return ToCp1251(text);
}

TEST(EphemerisFile, TheWriterGivesTheGoldenFileInEitherLanguage) {
    EXPECT_EQ(WriteEphemerisFile(Golden(), true), GoldenFile(true));
    EXPECT_EQ(WriteEphemerisFile(Golden(), false), GoldenFile(false));
    // Empty tables give an empty file, without any headers.
    EXPECT_TRUE(WriteEphemerisFile(EphemerisTables{}, true).isEmpty());
}

TEST(EphemerisFile, EitherLanguageReadsBackToTheSameBytes) {
    for (bool english : {true, false}) {
        SCOPED_TRACE(english);
        const auto read = ReadEphemerisFile(GoldenFile(english));
        ASSERT_TRUE(read);
        // Comparing whole records also covers System, which has no line of its own and has to come
        // from the GPS or GLONASS header.
        EXPECT_EQ(WireOf(read->Gps[6]), WireOf(Gps7()));
        EXPECT_EQ(WireOf(read->Glonass[6]), WireOf(Glonass7()));
        // A Russian file loads while the program runs in English, and the reverse.
        EXPECT_EQ(WriteEphemerisFile(*read, !english), GoldenFile(!english));
    }
}

TEST(EphemerisFile, IntegersAreExactAndRealsKeepTheirWrittenPrecision) {
    // Values of many digits, as a receiver sends them.
    GpsEphemerisRecord g;
    g.System = 9; // what the receiver sent: the file gives 1
    g.Number = 31;
    g.Crs = 123.456789f;
    g.DeltaN = 4.8123456e-9f;
    g.M0 = -2.718281828459045;
    g.Eccentricity = 0.0123456789012345;
    g.SqrtA = 5153.6543219876;
    g.OmegaDot = -8.123456789e-9;
    g.Tgd = -1.1641532e-8f;
    g.Af0 = -1.23456789e-4f;
    // The largest unsigned 16-bit value; the carrier number -128 below is likewise the smallest
    // signed 8-bit one.
    g.Ura = 65535;
    g.Iode = 12345;
    GlonassEphemerisRecord r;
    r.System = 2;
    r.Number = 24;
    r.CarrierNumber = -128;
    r.X = 12345.678912345;
    r.Vx = -3.123456789;
    r.Ax = 9.31322574615479e-10;
    r.TimeOfDay = 86399.98765;
    r.Gamma = 9.094947e-13f;
    r.Tau = -1.8626451e-9f;
    r.Age = 31;
    EphemerisTables t;
    t.Gps[30] = g;
    t.Glonass[23] = r;
    const auto read = ReadEphemerisFile(WriteEphemerisFile(t, true));
    ASSERT_TRUE(read);
    const GpsEphemerisRecord& gg = read->Gps[30];
    EXPECT_EQ(gg.System, 1);
    EXPECT_EQ(gg.Ura, 65535);
    EXPECT_EQ(gg.Iode, 12345);
    // The tolerance is half a unit of the sixth decimal. Crs is a float, and floats near 123 lie
    // about 7.6e-6 apart, so six decimals are enough to find the same one again.
    EXPECT_NEAR(gg.Crs, g.Crs, 5e-7);            // "%.6f"
    EXPECT_NEAR(gg.M0, g.M0, 5e-7);              // "%.6lf"
    EXPECT_NEAR(gg.SqrtA, g.SqrtA, 5e-7);
    // "%e" keeps seven significant digits.
    EXPECT_NEAR(gg.DeltaN, g.DeltaN, std::fabs(g.DeltaN) * 5e-7);
    EXPECT_NEAR(gg.Eccentricity, g.Eccentricity, g.Eccentricity * 5e-7);
    EXPECT_NEAR(gg.OmegaDot, g.OmegaDot, std::fabs(g.OmegaDot) * 5e-7);
    EXPECT_NEAR(gg.Tgd, g.Tgd, std::fabs(g.Tgd) * 5e-7);
    EXPECT_NEAR(gg.Af0, g.Af0, std::fabs(g.Af0) * 5e-7);
    const GlonassEphemerisRecord& rr = read->Glonass[23];
    EXPECT_EQ(rr.System, 2);
    EXPECT_EQ(rr.CarrierNumber, -128);
    EXPECT_EQ(rr.Age, 31);
    // Half a unit of the third decimal: 12345.678912345 is written as 12345.679, about 0.00009
    // off.
    EXPECT_NEAR(rr.X, r.X, 5e-4); // "%.3lf"
    EXPECT_NEAR(rr.TimeOfDay, r.TimeOfDay, 5e-4);
    EXPECT_NEAR(rr.Vx, r.Vx, 5e-7);
    EXPECT_NEAR(rr.Ax, r.Ax, r.Ax * 5e-7);
    EXPECT_NEAR(rr.Gamma, r.Gamma, r.Gamma * 5e-7);
    EXPECT_NEAR(rr.Tau, r.Tau, 5e-7); // "%.6f": -0.000000
}

// Makes a file with one GPS record under any header word and id, including ids that have no slot.
// The record lies in slot 0 but its Number is 7, and the writer takes the id from there, so "id=7"
// is the text to replace. The iode value marks the block, so a test can tell which one was kept.
QByteArray GpsBlock(const char* head, int id, int iode) {
    EphemerisTables t;
    t.Gps[0] = Gps7();
    t.Gps[0].Iode = uint16_t(iode);
    QByteArray b = WriteEphemerisFile(t, true);
    return b.replace("GPS: id=7", QByteArray(head) + ": id=" + QByteArray::number(id));
}

TEST(EphemerisFile, ALaterRecordWinsAndIdsWithoutASlotAreReadPast) {
    // Five blocks marked 1 to 5 by their Iode, with a stray line after the third. Ids 0 and 33
    // have no slot, and their lines must not spoil the blocks that follow. Satellite 3 comes
    // twice, as blocks 1 and 4.
    const QByteArray file = GpsBlock("GPS", 3, 1) + GpsBlock("GPS", 0, 2) +
                            GpsBlock("GPS", 33, 3) + "     stray label=12\r\n" +
                            GpsBlock("GPS", 3, 4) + GpsBlock("GPSX", 5, 5);
    const auto read = ReadEphemerisFile(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Gps[2].Iode, 4);
    EXPECT_EQ(read->Gps[2].Number, 3);
    EXPECT_EQ(read->Gps[4].Number, 5); // "GPSX": its first three characters
    // The remaining slots must be empty, so the blocks with ids 0 and 33 have not landed anywhere
    // else.
    for (size_t i = 0; i < read->Gps.size(); ++i)
        EXPECT_EQ(read->Gps[i].Number, i == 2 ? 3 : i == 4 ? 5 : 0) << i;
}

TEST(EphemerisFile, ADamagedFileIsNotRead) {
    const QByteArray golden = GoldenFile(true);
    QByteArray notANumber = golden;
    notANumber.replace("=5153.625000", "=five");
    // Cutting 5 bytes removes "s=2" and the line end, so the last line loses its value. Cutting at
    // 400 ends inside the GPS record. The third file has all its lines but a word where a number
    // belongs. In each case nothing is returned, not even the records that were complete.
    for (const QByteArray& f : {golden.left(golden.size() - 5), golden.left(400), notANumber}) {
        SCOPED_TRACE(f.size());
        EXPECT_FALSE(ReadEphemerisFile(f));
    }
}

TEST(EphemerisFile, SaveProposesTheStartDirectoryAndLoadReplacesTheTables) {
    for (int lang : {1, 0}) {
        SCOPED_TRACE(lang);
        EphemerisBoard b(lang);
        Packet19_49Form& d = *b.dialog;
        d.Ephemeris = Golden();
        const QString path = b.dir.filePath("out.efm");
        {
            // Lives only in this inner block, so it is gone before the load below makes its own
            // FileAnswer.
            FileAnswer answer(path);
            d.BitBtn_Zapis->click();
            EXPECT_EQ(answer.proposed, b.main().Mode.StartDirectory + "/001.efm");
        }
        EXPECT_EQ(ReadAll(path), GoldenFile(lang == 1));

        d.Ephemeris.Clear();
        // Puts GPS 1, which the file does not contain, into the tables and lights its lamp. Both
        // must vanish on loading, which shows that a load replaces the tables instead of adding to
        // them.
        d.Ephemeris.Gps[0] = Gps7();
        d.Ephemeris.Gps[0].Number = 1;
        d.Lamps->Set(kSystemGps, 1, LedPicture::Green);
        FileAnswer answer(path);
        d.BitBtnZagrFromFile->click();
        EXPECT_EQ(answer.proposed, b.main().Mode.StartDirectory + "/001.efm");
        EXPECT_EQ(d.Ephemeris.Gps[0].Number, 0);
        EXPECT_EQ(WireOf(d.Ephemeris.Gps[6]), WireOf(Gps7()));
        EXPECT_EQ(d.Lamps->Picture(1, 1), LedPicture::Gray);
        EXPECT_EQ(d.Lamps->Picture(1, 7), LedPicture::Green);
        EXPECT_EQ(d.Lamps->Picture(2, 7), LedPicture::Green);
        EXPECT_TRUE(b.messages->shown.empty());
    }
}

TEST(EphemerisFile, AFailedLoadLeavesTablesAndLampsWithItsMessage) {
    for (auto [lang, text] : {std::pair{1, "Can't open file!!!"},
                              std::pair{0, "Нельзя открыть файл!!!"}}) {
        EphemerisBoard b(lang);
        Packet19_49Form& d = *b.dialog;
        // Gives the failed loads something to lose: a stored record and its green lamp.
        b.Decode(0x49, GpsEphemeris(9));
        const QString damaged = b.dir.filePath("cut.efm");
        // The first 300 bytes end inside the GPS record, so this file opens but cannot be read,
        // while the other path does not exist. Both lead to the same message.
        WriteAll(damaged, GoldenFile(true).left(300));
        for (const QString& path : {damaged, b.dir.filePath("missing.efm")}) {
            SCOPED_TRACE(path.toStdString());
            b.messages->shown.clear();
            // Disabled beforehand, so that the check at the end shows a failed load enabling the
            // buttons again.
            d.Button_Zapr->setEnabled(false);
            FileAnswer answer(path);
            d.BitBtnZagrFromFile->click();
            ASSERT_EQ(b.messages->shown.size(), 1u);
            EXPECT_EQ(b.messages->shown[0].text, QString::fromUtf8(text));
            EXPECT_EQ(b.messages->shown[0].caption, b.main().ApplicationTitle());
            EXPECT_EQ(WireOf(d.Ephemeris.Gps[8]), GpsEphemeris(9));
            EXPECT_EQ(d.Lamps->Picture(1, 9), LedPicture::Green);
            EXPECT_TRUE(d.Button_Zapr->isEnabled() && d.BitBtn_Zagr->isEnabled() &&
                        d.BitBtn_Zapis->isEnabled());
        }
    }
}

TEST(EphemerisFile, ASaveThatCannotCreateTheFileSaysSoInItsOwnWords) {
    for (auto [lang, text] : {std::pair{1, "Can't open file!!!"},
                              std::pair{0, "Не могу открыть файл!!!"}}) {
        EphemerisBoard b(lang);
        // The directories do not exist, so the file cannot be created. The English text is the one
        // a failed load shows, while the Russian one differs from it.
        FileAnswer answer(b.dir.filePath("no/such/dir/x.efm"));
        b.dialog->BitBtn_Zapis->click();
        ASSERT_EQ(b.messages->shown.size(), 1u);
        EXPECT_EQ(b.messages->shown[0].text, QString::fromUtf8(text));
    }
}

// The cast is unchecked, so the form found under this name must really be an EFM_MemoForm.
EFM_MemoForm& MemoOf(EphemerisBoard& b) {
    return *static_cast<EFM_MemoForm*>(b.form("EFM_MemoForm"));
}

TEST(EphemerisMemo, AnEmptyGpsSlotShowsZeros) {
    EphemerisBoard b;
    b.dialog->Button[7]->click();
    EFM_MemoForm& memo = MemoOf(b);
    EXPECT_TRUE(memo.isVisible());
    const QStringList lines = Lines(memo.MemoEFM);
    // A header and the 23 GPS fields.
    ASSERT_EQ(lines.size(), 24);
    // The id comes from the record, not from the button: the button is 7, but the number in the
    // empty slot is 0.
    EXPECT_EQ(lines[0], "GPS: id=0");
    EXPECT_EQ(lines[1], "     Sine Harmonic Correction Term to the Orbit Radius=0.000000e+00");
    EXPECT_EQ(lines[3], "     Mean Anomaly=0.000000e+00");
    EXPECT_EQ(lines[21], "     Clock Correction Term af2, ms=0.000000e+00");
    EXPECT_EQ(lines[23], "     Issue of Data (IODE)=0");
}

TEST(EphemerisMemo, GlonassFormatsFollowTheLanguage) {
    struct Case {
        int lang;
        const char* x;
        const char* vx;
        const char* timeOfDay;
        const char* tau;
    };
    // English pads the coordinates and the time to 12 characters with three decimals and the
    // velocity to 9, so 1.28125 shows as 1.281. Russian writes these values with exponents. The
    // time correction looks the same in both.
    const Case cases[] = {
        {1, "     X-coordinate=  -10653.250", "     X-velocity=    1.281",
         "     Time Interval Within Current Day=   49500.000",
         "     Correction of SV time relative to GLONASS time=-1.750000e-04"},
        {0, "     координата по X=-1.065325e+04", "     скорость по X=1.281250e+00",
         "     временной интервал внутри текущих суток=4.950000e+04",
         "     сдвиг временной шкалы спутника=-1.750000e-04"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        EphemerisBoard b(c.lang);
        b.dialog->Ephemeris.Glonass[6] = Glonass7();
        // GLONASS buttons start after the 32 of GPS: 32 + 7 = 39.
        b.dialog->Button[39]->click(); // GLONASS 7
        const QStringList lines = Lines(MemoOf(b).MemoEFM);
        // A header and the 14 GLONASS fields, so line k holds field k: X on 2, its velocity on 5,
        // the time of day on 11.
        ASSERT_EQ(lines.size(), 15);
        EXPECT_EQ(lines[0], "GLONASS: id=7");
        EXPECT_EQ(lines[1], QString::fromUtf8(c.lang ? "     Carrier Number=-7" : "     литера=-7"));
        EXPECT_EQ(lines[2], QString::fromUtf8(c.x));
        EXPECT_EQ(lines[5], QString::fromUtf8(c.vx));
        EXPECT_EQ(lines[11], QString::fromUtf8(c.timeOfDay));
        EXPECT_EQ(lines[13], QString::fromUtf8(c.tau));
    }
}

TEST(EphemerisMemo, TheMemoStaysOpenWhenTheDialogCloses) {
    EphemerisBoard b;
    b.dialog->Button[1]->click();
    b.dialog->CloseForm();
    // The memo is opened from the dialog but does not close with it.
    EXPECT_TRUE(MemoOf(b).isVisible());
}

} // namespace
} // namespace zc::test
