/*
 * Checks the length of a received frame against the rule of its response id and passes it to the
 * handler registered for that id. Two static tables give the ids and rules; the constructor
 * spreads them over a 256-slot array indexed by id, and the registration calls then hang handlers
 * into those slots. Decode finds the slot, asks its rule for a verdict and acts on it: accepted
 * data goes to the answer handler, a rejected frame is counted, an ignored one is not. Whatever
 * the verdict, a frame with an id ends at the user-packet gate.
 */
#include "decoder/BinrDecoder.h"

#include "core/CPModuleMainForm.h"

namespace zc {

namespace {

// A fixed-length answer of one of `sizes` data bytes: L = n + 4 or n + 8, the reading of the
// link's current CRC mode first.
LengthVerdict FixedVerdict(const ReceivedFrame& f, const uint16_t* sizes, size_t count) {
    // The order matters when two listed sizes differ by 4. With sizes 6 and 10, L = 14 means 6
    // data bytes in CRC mode (6 + 8) but 10 without it (10 + 4).
    const int32_t own = f.crcMode ? 8 : 4;
    const int32_t other = f.crcMode ? 4 : 8;
    // The mode is the outer loop, so all sizes are tried in the link's own mode before one is
    // matched in the other.
    for (int32_t extra : {own, other})
        for (size_t i = 0; i < count; ++i)
            if (f.length == sizes[i] + extra)
                return LengthVerdict::Accept(sizes[i]);
    return LengthVerdict::Reject();
}

LengthVerdict FixedVerdict(const ReceivedFrame& f, std::initializer_list<uint16_t> sizes) {
    return FixedVerdict(f, sizes.begin(), sizes.size());
}

// 0x43: the kind byte D[0] chooses the length: a progress answer of one byte, a result of six.
LengthVerdict ReceiverTestLength(const ReceivedFrame& f) {
    // The view asks for the kind byte alone, since the real data size is not known until that byte
    // is read. An empty view is refused before U8(0).
    const FrameView d = FrameView::Data(f, 1);
    if (d.size() < 1)
        return LengthVerdict::Reject();
    // Kind 1 takes L = 5 or 9, kinds 0 and 2 take L = 10 or 14. An unknown kind counts as a
    // reception error.
    switch (d.U8(0)) {
    case 1:
        return FixedVerdict(f, {1});
    case 0:
    case 2:
        return FixedVerdict(f, {6});
    default:
        return LengthVerdict::Reject();
    }
}

// 0x52: L 4 or 8 is the answer without satellites; otherwise 7-byte records.
LengthVerdict VisibleSatellitesLength(const ReceivedFrame& f) {
    // This test must come first: without CRC, L = 4 leaves 0 data bytes and L = 8 leaves 4, and
    // the record test below refuses both.
    if (f.length == 4 || f.length == 8)
        return LengthVerdict::Accept(0);
    // Without CRC, L = 18 leaves 14 bytes, which is two records. Zero and negative lengths are
    // tested apart because 0 % 7 and -7 % 7 are both 0.
    const int32_t data = f.DataLengthByMode();
    if (data <= 0 || data % 7 != 0)
        return LengthVerdict::Reject();
    return LengthVerdict::Accept(static_cast<size_t>(data));
}

// 0xE7: the parameter id D[0] chooses the length; an unknown id is neither decoded nor counted.
LengthVerdict ExtraParametersLength(const ReceivedFrame& f) {
    const FrameView d = FrameView::Data(f, 1);
    if (d.size() < 1)
        return LengthVerdict::Reject();
    // A known parameter id with a wrong length is rejected and so counted: id 9 takes L = 8 or 12,
    // and L = 9 is an error.
    switch (d.U8(0)) {
    case 1:
        return FixedVerdict(f, {5});
    case 2:
    case 10:
    case 11:
    case 17:
    case 18:
    case 19:
        return FixedVerdict(f, {2});
    case 3:
    case 4:
    case 7:
    case 8:
    case 14:
        return FixedVerdict(f, {3});
    case 5:
    case 100:
        return FixedVerdict(f, {7});
    case 6:
    case 16:
        return FixedVerdict(f, {9});
    case 9:
        return FixedVerdict(f, {4});
    case 15:
        return FixedVerdict(f, {6});
    default:
        return LengthVerdict::Ignore();
    }
}

} // namespace

// ---- Length rules ------------------------------------------------------------------------------

LengthRule LengthRule::Fixed(std::initializer_list<uint16_t> dataSizes) {
    LengthRule r;
    r.kind_ = Kind::Fixed;
    // The array has room for six sizes and further ones are left out, so a longer list needs a
    // larger sizes_.
    for (uint16_t n : dataSizes)
        if (r.sizeCount_ < r.sizes_.size())
            r.sizes_[r.sizeCount_++] = n;
    return r;
}

LengthRule LengthRule::Records(uint16_t header, uint16_t record) {
    LengthRule r;
    r.kind_ = Kind::Records;
    r.header_ = header;
    // Check divides by the record size, so a size of 0 is replaced by 1.
    r.record_ = record == 0 ? 1 : record;
    return r;
}

// Building on Records keeps its guard against a zero record size; Check then runs the same length
// test before it looks at the count byte.
LengthRule LengthRule::CountedRecords(uint16_t header, uint16_t record, uint16_t countAt) {
    LengthRule r = Records(header, record);
    r.kind_ = Kind::Counted;
    r.countAt_ = countAt;
    return r;
}

LengthRule LengthRule::Any() {
    // A default-constructed rule already has Kind::Any, so changing the default of kind_ would
    // change this rule too.
    return LengthRule{};
}

// The parameter is a plain function pointer, so the function can depend on nothing but the frame.
// With a null pointer, Check rejects the frame.
LengthRule LengthRule::Custom(LengthVerdict (*decide)(const ReceivedFrame&)) {
    LengthRule r;
    r.kind_ = Kind::Custom;
    r.decide_ = decide;
    return r;
}

LengthVerdict LengthRule::Check(const ReceivedFrame& f) const {
    switch (kind_) {
    case Kind::Any:
        return LengthVerdict::Accept(f.Body());
    case Kind::Fixed:
        return FixedVerdict(f, sizes_.data(), sizeCount_);
    case Kind::Custom:
        return decide_ ? decide_(f) : LengthVerdict::Reject();
    case Kind::Records:
    case Kind::Counted: {
        const int32_t data = f.DataLengthByMode();
        // The length is compared with the header first, because a negative difference could also
        // divide evenly. With header 36 and record 36, 108 data bytes pass as two records, and 36
        // bytes pass as a header with no records.
        if (data < header_ || (data - header_) % record_ != 0)
            return LengthVerdict::Reject();
        // For 0xE4 (header 18, record 16, count at 17), 50 data bytes hold (50 - 18) / 16 = 2
        // records, so byte 17 must be 2. Has makes sure that the count byte lies inside the data
        // before it is read.
        if (kind_ == Kind::Counted) {
            const FrameView d = FrameView::Data(f, static_cast<size_t>(data));
            if (!d.Has(countAt_, 1))
                return LengthVerdict::Reject();
            if ((data - header_) / record_ != d.U8(countAt_))
                return LengthVerdict::Reject();
        }
        return LengthVerdict::Accept(static_cast<size_t>(data));
    }
    }
    // Each case above returns, so this is reached just for a kind_ outside the enumeration.
    return LengthVerdict::Reject();
}

// ---- The tables --------------------------------------------------------------------------------

const std::vector<RouteInfo>& RoutingTable() {
    using R = LengthRule;
    // Built on the first call and kept until the program ends, which lets decoders hold pointers
    // to the rules. Keep the ids unique: for a repeated id the constructor would keep the last
    // row, while CheckLength stops at the first.
    static const std::vector<RouteInfo> table = {
        {0x40, "ShowAlmanacAnswer", R::Fixed({2, 60, 42})},
        {0x41, "ShowHeadingSpeed", R::Fixed({12})},
        {0x42, "ShowChannelStatus", R::Records(0, 5)},
        {0x43, "ShowReceiverTest", R::Custom(ReceiverTestLength)},
        {0x46, "ShowTimeZone", R::Fixed({10})},
        {0x47, "ShowSatelliteUse", R::Fixed({168})},
        {0x48, "ShowChannelMeasurements", R::Records(36, 36)},
        {0x49, "ShowEphemerisAnswer", R::Fixed({130, 93})},
        {0x4A, "ShowIonoParams", R::Fixed({33})},
        {0x4B, "ShowTimeScaleLink", R::Fixed({42})},
        {0x4C, "ShowFreqPlan", R::Fixed({1})},
        {0x50, "ShowPortSettings", R::Fixed({6})},
        {0x51, "ShowMainPreferences", R::Fixed({11})},
        {0x52, "ShowVisibleSatellites", R::Custom(VisibleSatellitesLength)},
        {0x53, "ShowTimeMark", R::Fixed({17})},
        {0x54, "ShowPortConfirmed", R::Fixed({0})},
        {0x56, "ShowPCodeState", R::Fixed({5})},
        {0x60, "ShowSatCountAndDops", R::Fixed({10})},
        {0x70, "ShowVersion", R::Fixed({76})},
        {0x72, "ShowTimeFreqLink", R::Fixed({34})},
        {0x74, "ShowTimeScaleShift", R::Fixed({51})},
        {0x84, "ShowSolution", R::Fixed({38})},
        {0x85, "ShowSolution", R::Fixed({38})},
        {0x87, "ShowChannelInfo", R::Records(0, 20)},
        {0x88, "ShowStateVector", R::Fixed({69})},
        {0x89, "ShowPositionEntryAnswer", R::Fixed({28, 40, 64})},
        {0xA1, "ShowDelayCalibration", R::Fixed({1, 2, 3, 90, 91})},
        {0xA3, "ShowDatumParams", R::Fixed({1, 43})},
        {0xC1, "ShowDopForecast", R::CountedRecords(1, 12, 0)},
        {0xC2, "ShowBinrModeWord", R::Fixed({2})},
        {0xC4, "ShowAntennaSelection", R::Fixed({1})},
        {0xE3, "ShowAdcState", R::Fixed({16, 22})},
        {0xE4, "ShowChannelMeasTech", R::CountedRecords(18, 16, 17)},
        {0xE6, "ShowGlonassL2Mode", R::Fixed({1})},
        {0xEA, "ShowGpioState", R::Fixed({8})},
        {0xE7, "ShowExtraParameters", R::Custom(ExtraParametersLength)},
        {0xE8, "ShowPkiAnswer", R::Any()},
    };
    return table;
}

const std::vector<ForwardInfo>& ForwardTable() {
    using R = LengthRule;
    // 0xEB is the one row with a length condition: 26 data bytes, so L = 30 or 34. An id must not
    // stand in the routing table as well, because the constructor fills these slots second and
    // would override the route.
    static const std::vector<ForwardInfo> table = {
        {0x9D, "ShowCalResult", R::Any()},     {0x5D, "ShowReply5D", R::Any()},
        {0x93, "ShowReply93", R::Any()},       {0x61, "ShowReply61", R::Any()},
        {0x44, "ShowReply44", R::Any()},       {0x73, "ShowReply73", R::Any()},
        {0x55, "ShowReply55", R::Any()},       {0xED, "ShowReplyED", R::Any()},
        {0xEB, "ShowReplyEB", R::Fixed({26})}, {0x9A, "ShowReply9A", R::Any()},
    };
    return table;
}

// ---- The decoder -------------------------------------------------------------------------------

BinrDecoder::BinrDecoder(ComPortModuleForm& main) : main_(main), display_(main.Sched()) {
    // The slots point at the rules inside the static tables and copy nothing. Ids in neither table
    // keep Kind::None and reach just the user-packet gate.
    for (const RouteInfo& r : RoutingTable()) {
        slots_[r.id].kind = Kind::Routed;
        slots_[r.id].rule = &r.rule;
    }
    for (const ForwardInfo& f : ForwardTable()) {
        slots_[f.id].kind = Kind::Forwarded;
        slots_[f.id].rule = &f.condition;
    }
}

// An empty handler is accepted too and silences the answer, since Decode tests the slot before
// calling; the length is still checked and errors are still counted.
bool BinrDecoder::OnAnswer(uint8_t id, AnswerHandler handler) {
    if (slots_[id].kind != Kind::Routed)
        return false;
    slots_[id].answer = std::move(handler);
    return true;
}

bool BinrDecoder::OnRejected(uint8_t id, FrameHandler handler) {
    if (slots_[id].kind != Kind::Routed)
        return false;
    slots_[id].rejected = std::move(handler);
    return true;
}

// Of the routed rules only that of 0xE7 gives an Ignore verdict, so a handler registered for
// another id is stored but not called.
bool BinrDecoder::OnIgnored(uint8_t id, FrameHandler handler) {
    if (slots_[id].kind != Kind::Routed)
        return false;
    slots_[id].ignored = std::move(handler);
    return true;
}

bool BinrDecoder::OnForwarded(uint8_t id, FrameHandler handler) {
    if (slots_[id].kind != Kind::Forwarded)
        return false;
    slots_[id].forward = std::move(handler);
    return true;
}

// Searches the tables instead of the slots, so it needs no decoder, calls no handler and counts no
// error.
LengthVerdict BinrDecoder::CheckLength(const ReceivedFrame& frame) {
    if (!frame.HasId())
        return LengthVerdict::Ignore();
    const uint8_t id = frame.Id();
    for (const RouteInfo& r : RoutingTable())
        if (r.id == id)
            return r.rule.Check(frame);
    for (const ForwardInfo& f : ForwardTable())
        if (f.id == id) {
            // A forward whose length does not fit is reported as ignored, to match Decode, which
            // drops such a frame without counting it.
            const LengthVerdict v = f.condition.Check(frame);
            return v.kind == LengthVerdict::Kind::Accept ? v : LengthVerdict::Ignore();
        }
    return LengthVerdict::Ignore();
}

void BinrDecoder::DecodeBinrResponse() {
    Decode(ReceivedFrame::Of(main_.Rx));
}

void BinrDecoder::Decode(const ReceivedFrame& frame) {
    // A frame without an id leaves here and does not reach the user-packet gate either.
    if (!frame.HasId())
        return;
    const Slot& slot = slots_[frame.Id()];
    if (slot.kind == Kind::Routed) {
        const LengthVerdict v = slot.rule->Check(frame);
        if (v.kind == LengthVerdict::Kind::Accept) {
            // The view is cut to the size the rule accepted, so the handler need not know which
            // CRC mode matched. Without a handler the accepted frame passes silently.
            if (slot.answer)
                slot.answer(Answer{main_, frame, FrameView::Data(frame, v.dataSize)});
        } else if (v.kind == LengthVerdict::Kind::Reject) {
            main_.CountReceptionError();
            if (slot.rejected)
                slot.rejected(frame);
        } else if (slot.ignored) {
            slot.ignored(frame);
        }
    } else if (slot.kind == Kind::Forwarded) {
        // Without a handler the condition is not even evaluated, as no outcome of it would be
        // acted on.
        if (slot.forward && slot.rule->Check(frame).kind == LengthVerdict::Kind::Accept)
            slot.forward(frame);
    }
    // This runs for routed, rejected, forwarded and unknown ids alike, so one frame can reach both
    // its own handler and the user-answer handler.
    UserAnswerGate(frame);
}

void BinrDecoder::UserAnswerGate(const ReceivedFrame& frame) {
    // The dialog is held by a QPointer, which turns null when the dialog is destroyed, so the gate
    // then closes by itself.
    if (!userAnswer_ || !userPacketDialog_ || !userPacketDialog_->isVisible())
        return;
    // The id as "%X": upper-case hex without a leading zero, so an id below 0x10 is never listed.
    const QString id = QString::number(frame.Id(), 16).toUpper();
    // The comparison is exact and case-sensitive: for id 0x5D the entry "5D" matches, but "5d"
    // does not.
    for (const QString& listed : main_.Mode.ResponseIds)
        if (listed == id)
            return;
    userAnswer_(frame);
}

} // namespace zc
