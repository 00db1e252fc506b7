// The almanac dialog against the receiver simulator over a real pseudo-terminal: a download
// lights the lamps from the simulator's almanac, an upload gives the simulator the same records
// byte for byte, and after a save and a load it receives exactly the loaded tables.
#include <gtest/gtest.h>

#include <chrono>

#include "TransferPty.h"
#include "common/WaitUntil.h"
#include "dialogs/DialogFixture.h"
#include "platform/FileDialogs.h"
#include "sim/Simulator.h"
#include "transfer/Packet20_40.h"

using namespace zc;
using namespace std::chrono_literals;

namespace {

// Turns the wire form of either record type into a vector, so that it compares directly with the
// simulator's records.
std::vector<uint8_t> Bytes(const auto& wire) {
    return std::vector<uint8_t>(wire.begin(), wire.end());
}

// Downloads and uploads end with the same text and the list of boxes only grows, so the test waits
// for totals of 1, 2 and 3.
int Completions(const test::ProgramOnPty& p) {
    return int(p.shownTexts().count("Almanac download completed"));
}

} // namespace

TEST(AlmanacPty, TheAlmanacGoesToTheProgramAndBackUnchanged) {
    // Declared before the program and so destroyed after it: the link stops while the simulator
    // still exists.
    sim::Simulator receiver(test::QuietReceiver());
    ASSERT_TRUE(receiver.start()) << receiver.error();
    test::ProgramOnPty p(receiver.portPath());
    ASSERT_TRUE(test::Connect(receiver, p));

    test::Board::Tick(p.main().CheckListBox2, 9, true);
    Packet20_40Form* d = p.forms->Packet20_40;
    ASSERT_TRUE(d->isVisible());

    // A copy taken before any transfer, so the later uploads cannot alter what the download is
    // compared with.
    const sim::Almanac held = receiver.almanac();
    d->Button_Zapr->click();
    ASSERT_TRUE(WaitUntil([&] { return Completions(p) == 1; }, 40000)) << p.shownTexts().join(" | ").toStdString();
    for (int n = 1; n <= 32; ++n) {
        const auto& r = held.gps[size_t(n - 1)];
        // No record gives gray; otherwise byte 2 of the record decides, 0 giving green and any
        // other value red.
        const LedPicture lamp = !r ? LedPicture::Gray : (*r)[2] == 0 ? LedPicture::Green : LedPicture::Red;
        EXPECT_EQ(d->Lamps->Picture(1, n), lamp) << "GPS " << n;
        // A satellite without a record must leave its slot as 60 zero bytes.
        EXPECT_EQ(Bytes(d->Almanac.Gps[size_t(n - 1)].Wire()), r ? *r : std::vector<uint8_t>(60));
    }
    // The same checks for lamp column 2, with 24 slots and records of 42 bytes.
    for (int n = 1; n <= 24; ++n) {
        const auto& r = held.glonass[size_t(n - 1)];
        const LedPicture lamp = !r ? LedPicture::Gray : (*r)[2] == 0 ? LedPicture::Green : LedPicture::Red;
        EXPECT_EQ(d->Lamps->Picture(2, n), lamp) << "GLONASS " << n;
        EXPECT_EQ(Bytes(d->Almanac.Glonass[size_t(n - 1)].Wire()), r ? *r : std::vector<uint8_t>(42));
    }

    const auto downloaded = test::UploadOrder(d->Almanac);
    d->BitBtn_Zagr->click();
    ASSERT_TRUE(WaitUntil([&] { return Completions(p) == 2; }, 20000));
    EXPECT_EQ(receiver.almanac().uploads, downloaded);

    const QString path = p.dir.filePath("001.alm");
    // One answer serves both the save and the load, so the file just written is the one read back.
    // It is reset before the local path goes out of scope.
    SetFileDialogAnswerForTests([&](const QString&) { return path; });
    d->BitBtn_Zapis->click();
    d->BitBtnZagrFromFile->click();
    SetFileDialogAnswerForTests({});
    const auto loaded = test::UploadOrder(d->Almanac);
    EXPECT_EQ(loaded.size(), downloaded.size());
    sim::Almanac cleared = receiver.almanac();
    // Emptied so that the records of the first upload cannot satisfy the comparison after the
    // second.
    cleared.uploads.clear();
    receiver.setAlmanac(cleared);
    d->BitBtn_Zagr->click();
    ASSERT_TRUE(WaitUntil([&] { return Completions(p) == 3; }, 20000));
    EXPECT_EQ(receiver.almanac().uploads, loaded);

    // One box per transfer; saving and loading show none.
    EXPECT_EQ(p.shownTexts().size(), 3) << p.shownTexts().join(" | ").toStdString();
    EXPECT_EQ(p.main().ReceptionErrors(), 0u);
    EXPECT_EQ(receiver.rejectedRequests(), 0u);
}
