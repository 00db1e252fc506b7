/*
 * Writes the receiver test's progress and result into the dialog's memo. The data size alone tells
 * the two apart, and a result is written by the dialog itself in English or from a list of lines
 * otherwise.
 */
#include "decoder/ReceiverTest.h"

#include "core/CPModuleMainForm.h"
#include "decoder/BinrDecoder.h"
#include "decoder/tables/SelfTestLines.h"
#include "dialogs/Packet11_43.h"

namespace zc {

namespace {

constexpr size_t kResultBytes = 6;

void ShowReceiverTest(ComPortModuleForm& main, Packet11_43Form& dialog,
                      const ReceiverTestAnswer& a) {
    const bool english = main.Mode.LanguageEnglish == 1;
    QPlainTextEdit& memo = *dialog.Memo1;
    // A progress answer starts an empty memo; a result does not clear it here.
    if (!a.result)
        memo.clear();
    memo.appendPlainText(QString::fromUtf8(SelfTestLines.progress[english ? 1 : 0]));
    if (!a.result)
        return;
    // Stored before the result is shown, as ShowReceiverTestResult is not passed the mask.
    dialog.ChannelFailMask = a.channelFailMask;
    if (english) {
        // The second argument is inverted: kind 0 passes 1, every other kind 0.
        dialog.ShowReceiverTestResult(a.flags, a.kind == 0 ? 1 : 0);
        return;
    }
    memo.clear();
    for (const QString& line : SelfTestResultLines(false, a.kind, a.flags, a.channelFailMask))
        memo.appendPlainText(line);
}

} // namespace

ReceiverTestAnswer ParseReceiverTest(const FrameView& d) {
    ReceiverTestAnswer a;
    // Fewer than six bytes leave the defaults, with result false, which marks progress.
    if (d.size() < kResultBytes)
        return a;
    a.result = true;
    a.kind = d.U8(0);
    a.flags = d.U8(1);
    a.channelFailMask = d.U32(2);
    return a;
}

void InstallReceiverTestAnswer(BinrDecoder& decoder, ComPortModuleForm& main,
                               Packet11_43Form& dialog) {
    ComPortModuleForm* m = &main;
    Packet11_43Form* d = &dialog;
    decoder.OnAnswer(
        0x43, [m, d](const Answer& a) { ShowReceiverTest(*m, *d, ParseReceiverTest(a.data)); });
}

} // namespace zc
