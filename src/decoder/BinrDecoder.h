// The one decoder of received BINR responses. A table routes each response id to its length
// rule and its handler: a frame of an accepted length is handed to the handler with a view of
// its data; a frame of any other length adds one to the reception errors and changes nothing
// else. A few ids are forwarded to a dialog's own display method without a length test, and
// every frame finally passes the user-packet gate.
//
// Handlers are registered by the answer groups (decoder/*Answers.cpp and the like), each for the
// ids of its group, from FormRegistry, which owns the decoder:
//
//     decoder.OnAnswer(0x60, [&](const Answer& a) { ... a.data.F32(2) ... });
//     decoder.OnRejected(0x52, [&](const ReceivedFrame& f) { ... });
//     decoder.OnForwarded(0x93, [&](const ReceivedFrame& f) { ... f.bytes, f.length ... });
//     decoder.OnUserAnswer([&](const ReceivedFrame& f) { ... });
//
// An id of the routing table whose handler is not registered yet still has its length tested.
#pragma once

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "decoder/FrameView.h"
#include "decoder/RepaintCoalescer.h"

namespace zc {

class ComPortModuleForm;

// What a length rule makes of a frame.
struct LengthVerdict {
    enum class Kind : uint8_t { Accept, Reject, Ignore };
    Kind kind = Kind::Reject;
    size_t dataSize = 0; // for Accept: the data bytes the answer carries

    static LengthVerdict Accept(size_t n) { return {Kind::Accept, n}; }
    static LengthVerdict Reject() { return {Kind::Reject, 0}; }
    // Neither decoded nor counted.
    static LengthVerdict Ignore() { return {Kind::Ignore, 0}; }
};

class LengthRule {
public:
    // Fixed-length answers of n data bytes: L = n + 4 and n + 8 are both accepted, whatever the
    // link's CRC mode (an answer may cross a change of the mode).
    static LengthRule Fixed(std::initializer_list<uint16_t> dataSizes);
    // Counted records: the data length by the link's CRC mode (L - 4, or L - 8) is `header` bytes
    // plus a whole number of `record`-byte records.
    static LengthRule Records(uint16_t header, uint16_t record);
    // As Records, and the record count must equal the count byte at data offset `countAt`.
    static LengthRule CountedRecords(uint16_t header, uint16_t record, uint16_t countAt);
    // Every length.
    static LengthRule Any();
    // Decided by a function of the frame (lengths chosen by a data byte and the like).
    static LengthRule Custom(LengthVerdict (*decide)(const ReceivedFrame&));

    LengthVerdict Check(const ReceivedFrame& f) const;

private:
    enum class Kind : uint8_t { Fixed, Records, Counted, Any, Custom };
    Kind kind_ = Kind::Any;
    std::array<uint16_t, 6> sizes_{};
    uint8_t sizeCount_ = 0;
    uint16_t header_ = 0, record_ = 1, countAt_ = 0;
    LengthVerdict (*decide_)(const ReceivedFrame&) = nullptr;
};

// A response id of the routing table: its branch and its accepted lengths.
struct RouteInfo {
    uint8_t id;
    const char* branch;
    LengthRule rule;
};
// A forwarded id: the dialog method it goes to and the lengths it goes there with (any other
// length is dropped without an error).
struct ForwardInfo {
    uint8_t id;
    const char* method;
    LengthRule condition;
};

// Every routed response id, in the order the branches are tried.
const std::vector<RouteInfo>& RoutingTable();
// The forwarded ids, in their order.
const std::vector<ForwardInfo>& ForwardTable();

// An accepted answer as its handler gets it.
struct Answer {
    ComPortModuleForm& main;
    ReceivedFrame frame;
    FrameView data; // exactly the data bytes the accepted length gives
};

using AnswerHandler = std::function<void(const Answer&)>;
using FrameHandler = std::function<void(const ReceivedFrame&)>;

class BinrDecoder {
public:
    explicit BinrDecoder(ComPortModuleForm& main);

    // Decodes the frame in main.Rx.PacketBuffer[0 .. PacketLength): the framer's hand-over.
    void DecodeBinrResponse();
    // Decodes a frame held elsewhere (tests, benchmarks).
    void Decode(const ReceivedFrame& frame);

    // Registration. Each returns false, and registers nothing, for an id the table does not
    // route (OnAnswer, OnRejected) or forward (OnForwarded). A later registration replaces an
    // earlier one.
    bool OnAnswer(uint8_t id, AnswerHandler handler);
    // Runs after a rejected frame of the id has been counted (answers that act on bad lengths
    // too).
    bool OnRejected(uint8_t id, FrameHandler handler);
    bool OnForwarded(uint8_t id, FrameHandler handler);
    // Runs for a frame of the id that its length rule neither decodes nor counts.
    bool OnIgnored(uint8_t id, FrameHandler handler);
    // The user-packet gate: while `dialog` is visible, a frame whose id ("%X") is not in
    // main.Mode.ResponseIds goes to the user-answer handler, after its branch or forward ran.
    void SetUserPacketDialog(QWidget* dialog) { userPacketDialog_ = dialog; }
    void OnUserAnswer(FrameHandler handler) { userAnswer_ = std::move(handler); }

    // Gathers the repaints of the grids that periodic answers write while they are on screen.
    RepaintCoalescer& Display() { return display_; }

    // The verdict of the routing table (or of a forward's condition) for a frame.
    static LengthVerdict CheckLength(const ReceivedFrame& frame);

private:
    enum class Kind : uint8_t { None, Routed, Forwarded };
    struct Slot {
        Kind kind = Kind::None;
        const LengthRule* rule = nullptr;
        AnswerHandler answer;
        FrameHandler rejected;
        FrameHandler forward;
        FrameHandler ignored;
    };
    void UserAnswerGate(const ReceivedFrame& frame);

    ComPortModuleForm& main_;
    std::array<Slot, 256> slots_;
    RepaintCoalescer display_;
    QPointer<QWidget> userPacketDialog_;
    FrameHandler userAnswer_;
};

} // namespace zc
