// The ephemeris dialog against the receiver simulator over a real pseudo-terminal: a download
// fills the tables from the simulator's ephemerides, an upload gives the simulator the same
// records byte for byte with the completion after the last echo, and after a save and a load it
// receives exactly the loaded tables.
#include <gtest/gtest.h>

#include <chrono>

#include "TransferPty.h"
#include "common/WaitUntil.h"
#include "dialogs/DialogFixture.h"
#include "platform/FileDialogs.h"
#include "sim/Simulator.h"
#include "transfer/Packet19_49.h"

using namespace zc;
using namespace std::chrono_literals;

namespace {

// The simulator's records in the same order.
std::vector<std::vector<uint8_t>> Records(const sim::Ephemeris& e) {
    std::vector<std::vector<uint8_t>> r;
    for (const auto& g : e.gps)
        if (g)
            r.push_back(*g);
    for (const auto& g : e.glonass)
        if (g)
            r.push_back(*g);
    return r;
}

int Completions(const test::ProgramOnPty& p) {
    return int(p.shownTexts().count("Ephemeris download completed"));
}

} // namespace

TEST(EphemerisPty, TheEphemeridesGoToTheProgramAndBackUnchanged) {
    sim::Simulator receiver(test::QuietReceiver());
    ASSERT_TRUE(receiver.start()) << receiver.error();
    test::ProgramOnPty p(receiver.portPath());
    ASSERT_TRUE(test::Connect(receiver, p));

    test::Board::Tick(p.main().CheckListBox2, 6, true);
    Packet19_49Form* d = p.forms->Packet19_49;
    ASSERT_TRUE(d->isVisible());

    const auto held = Records(receiver.ephemeris());
    d->Button_Zapr->click();
    ASSERT_TRUE(WaitUntil([&] { return Completions(p) == 1; }, 20000))
        << p.shownTexts().join(" | ").toStdString();
    EXPECT_EQ(test::UploadOrder(d->Ephemeris), held);
    const sim::Ephemeris e = receiver.ephemeris();
    for (int n = 1; n <= 32; ++n)
        EXPECT_EQ(d->Lamps->Picture(1, n), e.gps[size_t(n - 1)] ? LedPicture::Green : LedPicture::Gray);
    for (int n = 1; n <= 24; ++n)
        EXPECT_EQ(d->Lamps->Picture(2, n),
                  e.glonass[size_t(n - 1)] ? LedPicture::Green : LedPicture::Gray);

    // The upload: every record echoed, then 3 s after the last echo the end of the stream.
    receiver.clearRequests();
    d->BitBtn_Zagr->click();
    ASSERT_TRUE(WaitUntil([&] { return Completions(p) == 2; }, 20000));
    EXPECT_EQ(receiver.ephemeris().uploads, held);
    EXPECT_EQ(test::UploadOrder(d->Ephemeris), held);
    std::vector<sim::Request> asked;
    for (const sim::Request& r : receiver.requests())
        if (r.id == 0x19)
            asked.push_back(r);
    ASSERT_EQ(asked.size(), held.size() + 1);
    EXPECT_EQ(asked.back().data, (std::vector<uint8_t>{0xFF, 0x00}));
    EXPECT_EQ(asked[asked.size() - 2].data, held.back());

    const QString path = p.dir.filePath("001.efm");
    SetFileDialogAnswerForTests([&](const QString&) { return path; });
    d->BitBtn_Zapis->click();
    d->BitBtnZagrFromFile->click();
    SetFileDialogAnswerForTests({});
    const auto loaded = test::UploadOrder(d->Ephemeris);
    EXPECT_EQ(loaded.size(), held.size());
    sim::Ephemeris cleared = receiver.ephemeris();
    cleared.uploads.clear();
    receiver.setEphemeris(cleared);
    d->BitBtn_Zagr->click();
    ASSERT_TRUE(WaitUntil([&] { return Completions(p) == 3; }, 20000));
    EXPECT_EQ(receiver.ephemeris().uploads, loaded);

    EXPECT_EQ(p.shownTexts().size(), 3) << p.shownTexts().join(" | ").toStdString();
    EXPECT_EQ(p.main().ReceptionErrors(), 0u);
    EXPECT_EQ(receiver.rejectedRequests(), 0u);
}
