/*
 * The first data byte selects how a 0xA1 answer is read, and the result goes to
 * ShowDelayCalibration. An answer that is too short or of another kind is still passed on, with
 * its kind left at the default.
 */
#include "decoder/DelayCalibrationAnswer.h"

#include <algorithm>

#include "decoder/BinrDecoder.h"

namespace zc {

namespace {

constexpr size_t kMaxValues = 22;

std::vector<float> Values(const FrameView& d, size_t from) {
    std::vector<float> v;
    // A trailing partial float ends the loop: with 12 data bytes and a start at 3, values are read
    // at 3 and 7, and the last byte is left.
    for (size_t at = from; v.size() < kMaxValues && d.Has(at, 4); at += 4)
        v.push_back(d.F32(at));
    return v;
}

} // namespace

DelayCalibrationAnswer ParseDelayCalibration(const ReceivedFrame& frame) {
    using Kind = DelayCalibrationAnswer::Kind;
    // A negative length is raised to 0 before the cast, which would otherwise turn it into a huge
    // size.
    const FrameView d =
        FrameView::Data(frame, static_cast<size_t>(std::max(frame.DataLengthByMode(), 0)));
    DelayCalibrationAnswer a;
    if (d.size() < 1)
        return a;
    switch (d.U8(0)) {
    case 0:
        a.kind = Kind::Finished;
        break;
    case 1:
        if (d.size() < 3)
            break;
        // The table is set before the second byte is tested, so it is filled even when that byte
        // is neither 0 nor 1.
        a.table = d.U8(2);
        if (d.U8(1) == 0) {
            a.kind = Kind::Progress;
        } else if (d.U8(1) == 1) {
            a.kind = Kind::Result;
            a.values = Values(d, 3);
        }
        break;
    case 3:
        if (d.size() < 2)
            break;
        a.kind = Kind::Stored;
        a.table = d.U8(1);
        a.values = Values(d, 2);
        break;
    default:
        break;
    }
    return a;
}

void InstallDelayCalibrationAnswer(BinrDecoder& decoder, ComPortModuleForm& main,
                                   Packeta0_a1TabForm& dialog) {
    ComPortModuleForm* m = &main;
    Packeta0_a1TabForm* d = &dialog;
    decoder.OnAnswer(0xA1, [m, d](const Answer& a) {
        ShowDelayCalibration(*m, *d, ParseDelayCalibration(a.frame));
    });
}

} // namespace zc
