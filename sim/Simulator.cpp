/*
 * Runs a simulated receiver behind a pseudo-terminal. One thread polls the master end, takes
 * requests as binary frames or NMEA sentences, answers them from a shared receiver state and sends
 * periodic outputs on a tick. Input runs from readLocked through a decoder to a handler; output
 * runs through queueLocked and flushLocked. Public calls take `mutex_` to read or change that
 * state from other threads, methods ending in Locked expect it to be held, and `lifecycle_` keeps
 * start and stop apart. Counters and `changed_` let a caller wait for traffic.
 */
#include "sim/Simulator.h"

#include "sim/ChannelMeasurements.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace zc::sim {

namespace {

// Limits the history of binary requests and, separately, that of NMEA sentences; the oldest entry
// makes room for a new one.
constexpr size_t kMaxRequests = 4096;
// Limits the bytes that wait for a program that reads slowly or not at all.
constexpr size_t kMaxQueuedBytes = 64 * 1024;
// While no program has the port open the master end cannot be polled for input (it reports a
// hang-up at once), so the thread looks again this often.
constexpr int kClientCheckMs = 10;

} // namespace

// `outputs_` gets one entry for each row of periodicOutputs(), and the two are matched by index
// from here on.
Simulator::Simulator(Options options)
    : options_(std::move(options)), outputs_(periodicOutputs().size()) {
    // At least 1 ms, because with a tick of zero the next one would be due at once and the thread
    // would not rest.
    options_.tick = std::max(options_.tick, std::chrono::milliseconds(1));
    // Port numbers start at 1, the array at 0.
    PortSettings& own = factory_.ports[kOwnPort - 1];
    own.baud = static_cast<uint32_t>(std::max(options_.baud, int32_t{1}));
    own.protocol = options_.protocol == Protocol::Nmea ? PortProtocol::Nmea : PortProtocol::Binr;
    // Copied only after the own port has taken its rate and protocol from the options, so a
    // factory restart returns to these and not to the bare defaults.
    receiver_.stored = factory_;
    // Kept equal to `options_.crc`, since a setting request later derives that option from this
    // word.
    receiver_.binrMode = options_.crc ? kBinrModeCrc : 0;
    linkBaud_ = own.baud;
}

// The thread uses this object, and destroying a std::thread that has not been joined ends the
// program.
Simulator::~Simulator() {
    stop();
}

// Opens the terminal, the link and the wake pipe in turn; a step that fails undoes the ones before
// it and leaves the reason in `error_`. Calling it while running changes nothing and returns true.
// Both mutexes are taken in the same order as in stop(), so the two cannot lock each other out.
bool Simulator::start() {
    std::lock_guard life(lifecycle_);
    std::unique_lock lk(mutex_);
    if (running_)
        return true;
    if (!pty_.open()) {
        error_ = pty_.error();
        return false;
    }
    if (!options_.linkPath.empty()) {
        std::string err;
        if (!makeLink(options_.linkPath, pty_.slavePath(), err)) {
            error_ = err;
            pty_.close();
            return false;
        }
        // Remembered so that only a link made here is removed later, and so that portPath()
        // reports it.
        linked_ = true;
    }
    int fds[2];
    // Both ends are non-blocking: the thread can read until the pipe is empty, and a writer that
    // holds `mutex_` does not stall on a full one.
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) {
        error_ = std::string("pipe: ") + std::strerror(errno);
        if (linked_)
            removeLink(options_.linkPath, pty_.slavePath());
        linked_ = false;
        pty_.close();
        return false;
    }
    wakeRead_ = fds[0];
    wakeWrite_ = fds[1];
    error_.clear();
    stopping_ = false;
    client_ = false;
    // Half a frame or sentence left from an earlier run must not join the first bytes of this one.
    decoder_.reset();
    nmeaReader_.reset();
    stopOutputsLocked();
    outq_.clear();
    outqBytes_ = 0;
    nextTick_ = std::chrono::steady_clock::now() + options_.tick;
    running_ = true;
    // The thread begins by locking `mutex_`, so it does nothing until this function returns.
    thread_ = std::thread(&Simulator::run, this);
    return true;
}

// Asks the thread to end, waits for it and only then closes the descriptors it polls. `lifecycle_`
// is held throughout, so no start() can come in between while `mutex_` is free.
void Simulator::stop() {
    std::lock_guard life(lifecycle_);
    {
        std::lock_guard lk(mutex_);
        if (!running_)
            return;
        stopping_ = true;
        // Without the wake the thread would notice `stopping_` only when its poll times out.
        wakeLocked();
    }
    // Joined without `mutex_`, which the thread needs to come back from its poll and leave the
    // loop.
    thread_.join();
    std::lock_guard lk(mutex_);
    // Before the terminal is closed, because close() clears the slave path that the link's target
    // is compared with.
    if (linked_)
        removeLink(options_.linkPath, pty_.slavePath());
    linked_ = false;
    pty_.close();
    ::close(wakeRead_);
    ::close(wakeWrite_);
    // With -1 here wakeLocked() writes nothing while the simulator is stopped.
    wakeRead_ = wakeWrite_ = -1;
    running_ = false;
    client_ = false;
    outq_.clear();
    outqBytes_ = 0;
    changed_.notify_all();
}

bool Simulator::running() const {
    std::lock_guard lk(mutex_);
    return running_;
}

std::string Simulator::error() const {
    std::lock_guard lk(mutex_);
    return error_;
}

// The path for a program to open: the link when one was made, else the slave itself. It is empty
// after stop().
std::string Simulator::portPath() const {
    std::lock_guard lk(mutex_);
    return linked_ ? options_.linkPath : pty_.slavePath();
}

std::string Simulator::slavePath() const {
    std::lock_guard lk(mutex_);
    return pty_.slavePath();
}

// Tells what the thread saw last, so a program that has just opened the port appears a little
// later.
bool Simulator::clientConnected() const {
    std::lock_guard lk(mutex_);
    return client_;
}

void Simulator::wakeLocked() {
    if (wakeWrite_ >= 0) {
        const char c = 1;
        // A failed write on a full pipe does no harm: the bytes already in it wake the thread.
        [[maybe_unused]] ssize_t n = ::write(wakeWrite_, &c, 1);
    }
}

// --- the thread -------------------------------------------------------------------------------

void Simulator::run() {
    using namespace std::chrono;
    // The mutex is held for the whole loop except during the poll, so ticks, requests and public
    // calls do not overlap.
    std::unique_lock lk(mutex_);
    while (!stopping_) {
        const auto now = steady_clock::now();
        if (now >= nextTick_) {
            tickLocked();
            nextTick_ += options_.tick;
            // Missed ticks are skipped, not sent in a burst. With a tick of 1000 ms due at 5000
            // and the time now 7300, the sum 6000 is already past, so the next is due at 8300.
            if (nextTick_ <= now)
                nextTick_ = now + options_.tick;
        }
        if (!client_)
            checkClientLocked();
        sendDueAnswersLocked();
        floodLocked();

        // The earliest of the next tick, the next flood and the first delayed answer; `delayed_`
        // is sorted, so its front is enough.
        auto wake = nextTick_;
        if (flood_ && client_ && nextFlood_ < wake)
            wake = nextFlood_;
        if (!delayed_.empty() && delayed_.front().due < wake)
            wake = delayed_.front().due;
        // Rounded up: with 0.4 ms left, rounding down would give 0 and the loop would spin until
        // the time is reached.
        int timeout = static_cast<int>(ceil<milliseconds>(wake - steady_clock::now()).count());
        if (timeout < 0)
            timeout = 0;
        pollfd fds[2] = {{wakeRead_, POLLIN, 0}, {pty_.masterFd(), 0, 0}};
        nfds_t nfds = 1;
        if (client_) {
            // Room for output is asked for only while bytes wait, as an idle line has room and
            // would end each poll at once.
            fds[1].events = static_cast<short>(POLLIN | (outq_.empty() ? 0 : POLLOUT));
            nfds = 2;
        } else if (timeout > kClientCheckMs) {
            timeout = kClientCheckMs;
        }
        // Released so that public calls can run during the wait. The descriptors stay valid,
        // because stop() closes them only after the thread has ended.
        lk.unlock();
        ::poll(fds, nfds, timeout);
        lk.lock();
        if (stopping_)
            break;
        if (fds[0].revents & POLLIN) {
            char buf[64];
            // Emptied completely, since a byte left behind would end the next poll at once.
            // Several wakes count as one.
            while (::read(wakeRead_, buf, sizeof buf) > 0) {
            }
        }
        if (nfds == 2 && client_) {
            const short ev = fds[1].revents;
            // Input comes before the hang-up, so the last requests of a program that leaves are
            // still taken. After a hang-up no more output is tried.
            if (ev & POLLIN)
                readLocked();
            if (ev & (POLLHUP | POLLERR))
                hangUpLocked();
            else if (ev & POLLOUT)
                flushLocked();
        }
    }
}

// Looks, without waiting, whether the hang-up on the master has gone, which means that a program
// has opened the slave.
void Simulator::checkClientLocked() {
    pollfd p{pty_.masterFd(), POLLIN, 0};
    if (::poll(&p, 1, 0) < 0)
        return;
    // Set before the read below, because queueLocked() drops answers while `client_` is false.
    if (!(p.revents & POLLHUP)) {
        client_ = true;
        changed_.notify_all();
    }
    if (p.revents & POLLIN)
        readLocked(); // also what a program wrote just before it closed the port
}

// Ends the session of the program that closed the port. What it wrote is read first; then the
// queue and both decoders are emptied, so that the next program starts without leftovers.
void Simulator::hangUpLocked() {
    readLocked();
    client_ = false;
    outq_.clear();
    // Has to be cleared with the queue, as it counts the bytes in it and would otherwise use up
    // the limit.
    outqBytes_ = 0;
    decoder_.reset();
    nmeaReader_.reset();
    // Bytes written but not read by the program that left would reach the next one: drop them,
    // unless a program has opened the port again in the meantime.
    pollfd p{pty_.masterFd(), 0, 0};
    if (::poll(&p, 1, 0) >= 0 && (p.revents & POLLHUP))
        ::tcflush(pty_.masterFd(), TCIOFLUSH);
    changed_.notify_all();
}

// Reads until the non-blocking master has nothing more. Bytes are taken from the line even when
// they are then ignored, so old input does not pile up. The protocol is looked at for each chunk,
// because a request in the last one may have changed it.
void Simulator::readLocked() {
    uint8_t buf[4096];
    for (;;) {
        const ssize_t n = ::read(pty_.masterFd(), buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        // No more input for now, or the slave is closed; the poll tells the two apart.
        if (n <= 0)
            return;
        if (lineLostLocked())
            continue; // garbled at the wrong rate
        if (options_.protocol == Protocol::Nmea) {
            handleNmeaBytesLocked(buf, static_cast<size_t>(n));
            continue;
        }
        std::vector<DecodedFrame> frames;
        // The decoder keeps a running total, so the difference is what this chunk added.
        const size_t droppedBefore = decoder_.droppedFrames();
        decoder_.feed(buf, static_cast<size_t>(n), frames);
        rejected_ += decoder_.droppedFrames() - droppedBefore;
        for (const DecodedFrame& f : frames) {
            // In CRC mode every request must carry a matching CRC block; without it a request
            // may still carry one, which must then match.
            const bool accepted = f.hasCrc ? f.crcOk : !options_.crc;
            // The test above uses the mode of the moment: a request that switches the CRC mode
            // applies to the frames after it, even in the same chunk.
            if (!accepted) {
                ++rejected_;
                changed_.notify_all();
                continue;
            }
            handleRequestLocked(f);
        }
    }
}

// One receiver second, whatever real time the tick takes; periods are counted in these ticks.
// Without a listener, or while the receiver is deaf, its state still moves on and the results are
// lost, except for the delay calibration, which waits. The solution advances last, so the outputs
// of one tick describe the same moment.
void Simulator::tickLocked() {
    ++tickCount_;
    const bool speak = !deafLocked() && client_;
    if (selfTestRunning_) {
        selfTestRunning_ = false;
        if (speak)
            sendAnswerLocked(ids::kSelfTestAnswer, selfTestData(receiver_.selfTest));
    }
    // The countdown runs before `speak` is looked at, so a calibration that ends in silence is
    // over all the same.
    if (const auto calibration = serviceTick(receiver_.service); calibration && speak)
        sendAnswerLocked(0x9D, *calibration);
    if (options_.protocol == Protocol::Binr) {
        // A calibration moves on only while its answers can be heard.
        if (speak)
            for (auto& answer : delayCalibrationTick(receiver_.delayCalibration))
                sendAnswerLocked(ids::kDelayCalibrationAnswer, std::move(answer));
        const auto rows = periodicOutputs();
        for (size_t i = 0; i < rows.size(); ++i) {
            Output& out = outputs_[i];
            // A period of 0 means that the output is off.
            if (out.period == 0 || tickCount_ < out.nextDue)
                continue;
            // Moved on even when nothing is sent, so no backlog builds up. A period of 5 that was
            // due at tick 11 is due again at 16 and 21.
            out.nextDue = tickCount_ + out.period;
            if (speak)
                sendAnswerLocked(rows[i].answer, rows[i].build(receiver_));
        }
        // The corrections the receiver generates go out unasked.
        if (const auto corrections = correctionsOutput(receiver_); corrections && speak)
            sendAnswerLocked(0x9A, *corrections);
    } else if (speak) {
        nmeaTickLocked();
    }
    if (options_.moving)
        advanceOneSecond(receiver_.solution, options_.turnRate);
}

// In strict mode the rate the program has set must equal the receiver's, or bytes are lost in both
// directions. An unknown rate reads as 0 and so does not match any real one.
bool Simulator::lineLostLocked() const {
    return options_.strictRate && lineBaudLocked() != linkBaud_;
}

// True when silence is switched on or while the quiet time after a restart lasts. Requests are
// still recorded then.
bool Simulator::deafLocked() const {
    return options_.silent || std::chrono::steady_clock::now() < quietUntil_;
}

// Records the request, then looks for its id in one table after another: periodic outputs, single
// answers, settings, user packets, streams and at last the few cases below. The first match ends
// the search, so a user packet for an id in an earlier table is not reached. An id found nowhere
// gets no answer.
void Simulator::handleRequestLocked(const DecodedFrame& f) {
    if (requests_.size() >= kMaxRequests)
        requests_.pop_front();
    // Recorded before the deaf check, so waitForRequests() also sees requests that stay
    // unanswered.
    requests_.push_back({f.id, f.data, f.hasCrc});
    changed_.notify_all();
    if (deafLocked())
        return;
    // Every output of the request, in the order of its rows.
    const auto periodic = periodicOutputs();
    bool periodicRequest = false;
    // Does not stop at the first match, because several rows may share one request.
    for (size_t i = 0; i < periodic.size(); ++i)
        if (periodic[i].request == f.id) {
            requestOutputLocked(outputs_[i], f, periodic[i]);
            periodicRequest = true;
        }
    if (periodicRequest)
        return;
    for (const AnswerRow& row : singleAnswers())
        if (row.request == f.id) {
            // These requests take no data; one that carries some stays unanswered and is not
            // passed to the later tables.
            if (f.data.empty())
                sendAnswerLocked(row.answer, row.build(receiver_));
            return;
        }
    for (const SettingRequest& row : settingRequests())
        if (row.request == f.id) {
            // Changes the receiver and builds the answer in one call. No answer means that the
            // form of the request was refused.
            auto answer = row.handle(receiver_, f.data);
            // A new mode word frames everything from its own answer on.
            options_.crc = (receiver_.binrMode & kBinrModeCrc) != 0;
            const auto delay = settingDelays_.find(f.id);
            // Only a set is delayed; a query, which has no data, is answered at once.
            if (answer && !f.data.empty() && delay != settingDelays_.end()) {
                const auto due = std::chrono::steady_clock::now() + delay->second;
                // Keeps the list sorted by due time. An equal time goes behind those already
                // there, so answers due together leave in the order in which they were queued.
                const auto at = std::upper_bound(
                    delayed_.begin(), delayed_.end(), due,
                    [](const auto& t, const DelayedAnswer& d) { return t < d.due; });
                delayed_.insert(at, {due, row.answer, std::move(*answer)});
                wakeLocked();
            } else if (answer) {
                sendAnswerLocked(row.answer, std::move(*answer));
            }
            followOwnPortLocked(); // after the answer, which went out as the port was
            return;
        }
    // Comes after the fixed tables and, unlike them, lets the search go on when it has no answer
    // for this id.
    if (const auto user = userPacketAnswer(receiver_.userPackets, f.id)) {
        sendAnswerLocked(user->answer, user->data);
        return;
    }
    for (const StreamRequest& row : streamRequests())
        if (row.request == f.id) {
            for (auto& answer : row.handle(receiver_, f.data))
                sendAnswerLocked(row.answer, std::move(answer));
            return;
        }
    switch (f.id) {
    case ids::kCancelOutputs:
        if (f.data.empty())
            stopOutputsLocked();
        break;
    case ids::kSelfTest:
        if (f.data.size() == 1 && f.data[0] == 1) {
            sendAnswerLocked(ids::kSelfTestAnswer, {0x01});
            selfTestRunning_ = true; // the result comes at the next tick
        } else if (f.data.size() == 1 && f.data[0] == 0) {
            sendAnswerLocked(ids::kSelfTestAnswer, selfTestData(receiver_.selfTest));
        }
        break;
    case ids::kRestart:
        // 00 01 21 01 00 and the mode; the fixed bytes are taken as they come.
        if (f.data.size() == 6 && f.data[5] <= 1)
            restartLocked(f.data[5]);
        break;
    default:
        break;
    }
}

// No data asks for one answer now and leaves the schedule alone. Otherwise the length must match
// the row and the first byte is the period in ticks; the schedule is changed without an immediate
// answer.
void Simulator::requestOutputLocked(Output& out, const DecodedFrame& f, const AnswerRow& row) {
    if (f.data.empty()) {
        sendAnswerLocked(row.answer, row.build(receiver_));
        return;
    }
    if (f.data.size() != row.dataBytes)
        return;
    const unsigned period = f.data[0];
    // Switches the output off, also without an answer.
    if (period == 0) {
        out = {};
        return;
    }
    // A repeated request keeps the running schedule (a program that asks again and again must
    // not push the output away), but never waits longer than the new period.
    if (out.period == 0 || out.nextDue > tickCount_ + period)
        out.nextDue = tickCount_ + (out.period == 0 ? 1 : period);
    // Set last, because the lines above need the old period: 0 there makes the first output due at
    // the next tick. With period 10 due at tick 20 and the count at 12, asking for 10 again keeps
    // 20, and asking for 3 brings it forward to 15.
    out.period = period;
}

// Stops the outputs and a running self-test, then keeps the receiver deaf for the quiet time. Mode
// 1 keeps the stored port settings; either mode is counted.
void Simulator::restartLocked(uint8_t mode) {
    ++restarts_;
    stopOutputsLocked();
    selfTestRunning_ = false;
    quietUntil_ = std::chrono::steady_clock::now() + options_.restartQuiet;
    if (mode == 0) { // factory: the stored settings go back to their defaults
        receiver_.stored = factory_;
        // The stored rate or protocol of the own port may just have changed, and the line has to
        // follow.
        followOwnPortLocked();
    }
}

void Simulator::stopOutputsLocked() {
    std::fill(outputs_.begin(), outputs_.end(), Output{});
}

// Makes the rate and the protocol in use match the stored settings of the port the simulator
// speaks on. Call it after those settings change. The protocol is set only when it differs,
// because setting it throws away a partly received frame. A port protocol other than these two
// leaves the one in use.
void Simulator::followOwnPortLocked() {
    const PortSettings& own = receiver_.stored.ports[kOwnPort - 1];
    linkBaud_ = own.baud;
    if (own.protocol == PortProtocol::Binr && options_.protocol != Protocol::Binr)
        setProtocolLocked(Protocol::Binr);
    else if (own.protocol == PortProtocol::Nmea && options_.protocol != Protocol::Nmea)
        setProtocolLocked(Protocol::Nmea);
}

// Frames the data in the CRC mode of this moment, so a delayed answer follows the mode in force
// when it is sent, not when it was asked for.
void Simulator::sendAnswerLocked(uint8_t id, std::vector<uint8_t> data) {
    std::optional<Solution> sv;
    // The solution travels with its frame, so that lastStateVector() can later tell what the
    // program was really sent.
    if (id == ids::kStateVector)
        sv = receiver_.solution;
    queueLocked(id, encodeFrame(id, data, {options_.crc, options_.doubleDleInCrc}), sv);
}

// Takes a complete block of bytes or drops it whole. An id of -1 marks bytes that are not counted
// as a frame, such as sentences and raw data; a sentence type, when given, is counted instead.
void Simulator::queueLocked(int id, std::vector<uint8_t> bytes, std::optional<Solution> stateVector,
                            std::string sentenceType) {
    if (!running_ || !client_ || bytes.empty() || lineLostLocked())
        return; // nobody listens (or not at this rate): lost, as on an unplugged line
    // With 65000 bytes waiting, a block of 600 would make 65600, more than 65536, and is dropped,
    // while one of 500 still fits.
    if (outqBytes_ + bytes.size() > kMaxQueuedBytes)
        return; // the program does not read: whole frames are dropped, never parts
    outqBytes_ += bytes.size();
    outq_.push_back({id, std::move(bytes), 0, std::move(stateVector), std::move(sentenceType)});
    // Tried at once; what does not fit is written when the poll reports room.
    flushLocked();
}

// Writes from the front of the queue until it is empty or the terminal takes no more. A block may
// need several writes and `offset` remembers how far it got. Frames and sentences are counted when
// their last byte is written, not when they are queued.
void Simulator::flushLocked() {
    while (!outq_.empty()) {
        Pending& p = outq_.front();
        const ssize_t n =
            ::write(pty_.masterFd(), p.bytes.data() + p.offset, p.bytes.size() - p.offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return; // full (the thread waits for room) or gone (the thread sees the hang-up)
        p.offset += static_cast<size_t>(n);
        // Counts only unwritten bytes, so room opens up during a long block and not just at its
        // end.
        outqBytes_ -= static_cast<size_t>(n);
        bytesSent_ += static_cast<uint64_t>(n);
        if (p.offset == p.bytes.size()) {
            if (p.id >= 0)
                ++framesSent_[p.id];
            if (p.stateVector)
                lastStateVector_ = p.stateVector;
            if (!p.sentenceType.empty())
                ++sentencesSent_[p.sentenceType];
            // `p` refers to this element, so it is removed after its last use.
            outq_.pop_front();
            changed_.notify_all();
        }
    }
}

// The NMEA counterpart of the frame handling in readLocked(): each complete sentence is recorded
// first and then handled, unless the receiver is deaf.
void Simulator::handleNmeaBytesLocked(const uint8_t* p, size_t n) {
    std::vector<std::string> bodies;
    const size_t rejectedBefore = nmeaReader_.rejected();
    nmeaReader_.feed(p, n, bodies);
    rejected_ += nmeaReader_.rejected() - rejectedBefore;
    for (const std::string& body : bodies) {
        if (nmeaReceived_.size() >= kMaxRequests)
            nmeaReceived_.pop_front();
        nmeaReceived_.push_back(body);
        changed_.notify_all();
        if (!deafLocked())
            handleSentenceLocked(body);
    }
    if (nmeaReader_.rejected() != rejectedBefore)
        changed_.notify_all();
}

// Knows three kinds of sentence, tried in this order: a query, the requests of the correction
// receiver, and the port setting PORZA. Others are ignored.
void Simulator::handleSentenceLocked(const std::string& body) {
    const std::vector<std::string> fields = nmeaFields(body);
    // Without a comma the whole body is the address.
    const std::string address = body.substr(0, body.find(','));
    // Two characters of any talker followed by GPQ. The first field names the sentence wanted, and
    // only PORZE is answered.
    if (address.size() == 5 && address.compare(2, 3, "GPQ") == 0) {
        if (!fields.empty() && fields[0] == "PORZE")
            queueSentenceLocked(rzeSentence(receiver_.identity));
        return;
    }
    if (const auto replies = correctionAnswers(receiver_.correction, body); !replies.empty()) {
        for (const std::string& r : replies)
            queueSentenceLocked(r);
        return;
    }
    if (address != "PORZA" || fields.size() != 3)
        return;
    // Port, rate and protocol code, each a plain decimal number; anything else is not heard.
    auto number = [](const std::string& f) -> std::optional<uint32_t> {
        // Nine digits at most: 999999999 fits 32 bits, and std::stoul cannot fail on such a field.
        if (f.empty() || f.size() > 9 || f.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        return static_cast<uint32_t>(std::stoul(f));
    };
    const auto port = number(fields[0]);
    const auto baud = number(fields[1]);
    const auto code = number(fields[2]);
    // The fields are checked before the port is touched, so a bad one changes nothing.
    if (!port || !baud || !code || !validBaud(*baud) || *code > 4)
        return;
    PortSettings* settings = portOf(receiver_.stored, *port);
    if (!settings)
        return;
    settings->baud = *baud;
    // A code without a matching protocol leaves the port's protocol alone, though the rate has
    // been set. The answer then reports what is stored, not what was asked for.
    if (const auto p = protocolOfNmeaCode(*code))
        settings->protocol = *p;
    queueSentenceLocked(rzaSentence(static_cast<int>(*port), static_cast<int32_t>(settings->baud),
                                    nmeaCodeOf(settings->protocol)));
    // Comes after the answer: with strict rates the new rate would make queueLocked() drop an
    // answer to a program still at the old one.
    followOwnPortLocked();
}

// The type is the three letters after the first three characters: "$GPGGA," gives GGA and
// "$PORZD," gives RZD. A sentence of six characters or fewer has no type and is not counted.
void Simulator::queueSentenceLocked(const std::string& sentence) {
    queueLocked(-1, std::vector<uint8_t>(sentence.begin(), sentence.end()), std::nullopt,
                sentence.size() > 6 ? sentence.substr(3, 3) : std::string());
}

// Sends the fixed set of sentences on each tick; unlike the binary outputs, they need no request.
void Simulator::nmeaTickLocked() {
    const Receiver& r = receiver_;
    queueSentenceLocked(ggaSentence(r.solution, r.dops));
    queueSentenceLocked(rmcSentence(r.solution));
    queueSentenceLocked(rzdSentence(r.solution));
    queueSentenceLocked(rzeSentence(r.identity));
    for (const std::string& mss : beaconStatusSentences(r.correction))
        queueSentenceLocked(mss);
}

// Both decoders start afresh, since bytes of the old protocol would spoil the first message of the
// new one. The stored port settings are not touched; callers keep them in step.
void Simulator::setProtocolLocked(Protocol p) {
    options_.protocol = p;
    decoder_.reset();
    nmeaReader_.reset();
}

// --- settings, values and traffic ------------------------------------------------------------

void Simulator::setCrcMode(bool on) {
    std::lock_guard lk(mutex_);
    // Both are set together. With only the option changed, the next setting request would derive
    // it again from the mode word and undo the change.
    options_.crc = on;
    receiver_.binrMode = static_cast<uint16_t>(on ? receiver_.binrMode | kBinrModeCrc
                                                  : receiver_.binrMode & ~kBinrModeCrc);
}

uint16_t Simulator::binrMode() const {
    std::lock_guard lk(mutex_);
    return receiver_.binrMode;
}

SatelliteUse Simulator::satelliteUse() const {
    std::lock_guard lk(mutex_);
    return receiver_.satelliteUse;
}

std::vector<Channel> Simulator::channels() const {
    std::lock_guard lk(mutex_);
    return receiver_.channels;
}

// Delays the answers to sets of this request from now on; zero or a negative delay removes the
// entry. Answers already waiting keep their time.
void Simulator::setSettingAnswerDelay(uint8_t request, std::chrono::milliseconds delay) {
    std::lock_guard lk(mutex_);
    if (delay.count() > 0)
        settingDelays_[request] = delay;
    else
        settingDelays_.erase(request);
}

// The list is sorted by due time, so the loop can stop at the first answer that is not due yet.
void Simulator::sendDueAnswersLocked() {
    const auto now = std::chrono::steady_clock::now();
    while (!delayed_.empty() && delayed_.front().due <= now) {
        sendAnswerLocked(delayed_.front().id, std::move(delayed_.front().data));
        delayed_.pop_front();
    }
}

void Simulator::setChannelSettingsAnswered(bool on) {
    std::lock_guard lk(mutex_);
    receiver_.channelSettingsAnswered = on;
}

bool Simulator::crcMode() const {
    std::lock_guard lk(mutex_);
    return options_.crc;
}

void Simulator::setDoubleDleInCrc(bool on) {
    std::lock_guard lk(mutex_);
    options_.doubleDleInCrc = on;
}

void Simulator::setSilent(bool on) {
    std::lock_guard lk(mutex_);
    options_.silent = on;
}

bool Simulator::silent() const {
    std::lock_guard lk(mutex_);
    return options_.silent;
}

// Also writes the protocol into the own port's stored settings; otherwise the next
// followOwnPortLocked() would switch it back.
void Simulator::setProtocol(Protocol p) {
    std::lock_guard lk(mutex_);
    setProtocolLocked(p);
    receiver_.stored.ports[kOwnPort - 1].protocol =
        p == Protocol::Nmea ? PortProtocol::Nmea : PortProtocol::Binr;
}

Protocol Simulator::protocol() const {
    std::lock_guard lk(mutex_);
    return options_.protocol;
}

// Changes the stored rate, at least 1, and lets the line follow it. The program's own side of the
// line is not changed.
void Simulator::setBaud(int32_t baud) {
    std::lock_guard lk(mutex_);
    receiver_.stored.ports[kOwnPort - 1].baud = static_cast<uint32_t>(std::max(baud, int32_t{1}));
    followOwnPortLocked();
}

int32_t Simulator::baud() const {
    std::lock_guard lk(mutex_);
    return static_cast<int32_t>(receiver_.stored.ports[kOwnPort - 1].baud);
}

void Simulator::setTick(std::chrono::milliseconds tick) {
    {
        std::lock_guard lk(mutex_);
        options_.tick = std::max(tick, std::chrono::milliseconds(1));
        // The new interval counts from now, and the wake ends a poll still set for the old one:
        // going from 1000 ms to 10 ms takes effect at once.
        nextTick_ = std::chrono::steady_clock::now() + options_.tick;
        wakeLocked();
    }
}

void Simulator::setChannelFlood(bool on) {
    std::lock_guard lk(mutex_);
    flood_ = on;
    // Due at once, so the first burst does not wait for a time left from an earlier flood.
    nextFlood_ = std::chrono::steady_clock::now();
    wakeLocked();
}

// Sends three large measurement frames and sets the next time by their size, so that the average
// matches the line rate.
void Simulator::floodLocked() {
    using namespace std::chrono;
    const auto now = steady_clock::now();
    if (!flood_ || !client_ || deafLocked() || now < nextFlood_)
        return;
    // What a line of 921600 baud carries: 92160 bytes a second (ten bits a byte).
    constexpr double kBytesPerSecond = 92160.0;
    // Writing moves bytes from the queue to the sent count, so the sum grows only by what was
    // accepted; dropped frames add nothing.
    const size_t before = bytesSent_ + outqBytes_;
    sendAnswerLocked(0x48, channelMeasurementsData(receiver_));
    sendAnswerLocked(0x87, channelInfoData(receiver_));
    sendAnswerLocked(0xE4, techMeasurementsData(receiver_));
    const double bytes = double(bytesSent_ + outqBytes_ - before);
    // A burst of 9216 bytes, for example, moves the next one 100 ms ahead.
    nextFlood_ += duration_cast<steady_clock::duration>(duration<double>(bytes / kBytesPerSecond));
    // Time lost to a delay is not made up with extra bursts.
    if (nextFlood_ < now)
        nextFlood_ = now;
}

void Simulator::setMoving(bool on) {
    std::lock_guard lk(mutex_);
    options_.moving = on;
}

// Returns a copy made under the mutex, as the other getters do, so a tick cannot change it
// halfway.
Solution Simulator::solution() const {
    std::lock_guard lk(mutex_);
    return receiver_.solution;
}

// While the receiver is moving, the following ticks advance from this solution.
void Simulator::setSolution(const Solution& s) {
    std::lock_guard lk(mutex_);
    receiver_.solution = s;
}

Dops Simulator::dops() const {
    std::lock_guard lk(mutex_);
    return receiver_.dops;
}

void Simulator::setDops(const Dops& d) {
    std::lock_guard lk(mutex_);
    receiver_.dops = d;
}

Satellites Simulator::satellites() const {
    std::lock_guard lk(mutex_);
    return receiver_.satellites;
}

void Simulator::setSatellites(const Satellites& s) {
    std::lock_guard lk(mutex_);
    receiver_.satellites = s;
}

Identity Simulator::identity() const {
    std::lock_guard lk(mutex_);
    return receiver_.identity;
}

void Simulator::setIdentity(const Identity& id) {
    std::lock_guard lk(mutex_);
    receiver_.identity = id;
}

bool Simulator::l2Mode() const {
    std::lock_guard lk(mutex_);
    return receiver_.l2Mode;
}

void Simulator::setL2Mode(bool on) {
    std::lock_guard lk(mutex_);
    receiver_.l2Mode = on;
}

CorrectionReceiver Simulator::correctionReceiver() const {
    std::lock_guard lk(mutex_);
    return receiver_.correction;
}

void Simulator::setCorrectionReceiver(const CorrectionReceiver& c) {
    std::lock_guard lk(mutex_);
    receiver_.correction = c;
}

ServiceState Simulator::service() const {
    std::lock_guard lock(mutex_);
    return receiver_.service;
}

// Replaces the calibration countdown too: with 1 tick left in `s`, the next tick ends a
// calibration and sends its value.
void Simulator::setService(const ServiceState& s) {
    std::lock_guard lock(mutex_);
    receiver_.service = s;
}

TimingCorrections Simulator::corrections() const {
    std::lock_guard lk(mutex_);
    return receiver_.corrections;
}

void Simulator::setForecastIntervals(unsigned n) {
    std::lock_guard lk(mutex_);
    receiver_.corrections.forecastIntervals = n;
}

// A second value for the same id replaces the first.
void Simulator::setExtraParameter(uint8_t id, const std::vector<uint8_t>& value) {
    std::lock_guard lk(mutex_);
    receiver_.extraParameters.values[id] = value;
}

Almanac Simulator::almanac() const {
    std::lock_guard lk(mutex_);
    return receiver_.almanac;
}

void Simulator::setAlmanac(const Almanac& a) {
    std::lock_guard lk(mutex_);
    receiver_.almanac = a;
}

// Serves only ids that the tables searched before the user packets do not hold; see
// handleRequestLocked().
void Simulator::setUserPacketAnswer(uint8_t request, uint8_t answer,
                                    const std::vector<uint8_t>& data) {
    std::lock_guard lk(mutex_);
    receiver_.userPackets.answers[request] = {answer, data};
}

Ephemeris Simulator::ephemeris() const {
    std::lock_guard lk(mutex_);
    return receiver_.ephemeris;
}

void Simulator::setEphemeris(const Ephemeris& e) {
    std::lock_guard lk(mutex_);
    receiver_.ephemeris = e;
}

bool Simulator::rectangular() const {
    std::lock_guard lk(mutex_);
    return receiver_.rectangular;
}

void Simulator::setRectangular(bool on) {
    std::lock_guard lk(mutex_);
    receiver_.rectangular = on;
}

DelayCalibration Simulator::delayCalibration() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return receiver_.delayCalibration;
}

// The result is read when the test ends, so a change made during a running test shows in its
// answer.
void Simulator::setSelfTest(const SelfTest& t) {
    std::lock_guard lk(mutex_);
    receiver_.selfTest = t;
}

size_t Simulator::restarts() const {
    std::lock_guard lk(mutex_);
    return restarts_;
}

// Ports count from 1; a number outside the range gives default settings, not an error.
PortSettings Simulator::portSettings(int port) const {
    std::lock_guard lk(mutex_);
    return port >= 1 && port <= kPortCount ? receiver_.stored.ports[port - 1] : PortSettings{};
}

void Simulator::setPortSettings(int port, const PortSettings& p) {
    std::lock_guard lk(mutex_);
    if (port < 1 || port > kPortCount)
        return;
    receiver_.stored.ports[port - 1] = p;
    // Only the own port carries this line; the others are just stored values.
    if (port == kOwnPort)
        followOwnPortLocked();
}

uint32_t Simulator::lineBaud() const {
    std::lock_guard lk(mutex_);
    return lineBaudLocked();
}

// Asks the master for the terminal settings, which on Linux are those the program set on the
// slave. The speed comes as a code and not as a number, hence the table. The result is 0 when the
// terminal is closed or the code is not listed.
uint32_t Simulator::lineBaudLocked() const {
    static const std::pair<speed_t, uint32_t> kRates[] = {
        {B50, 50},           {B75, 75},           {B110, 110},         {B134, 134},
        {B150, 150},         {B200, 200},         {B300, 300},         {B600, 600},
        {B1200, 1200},       {B1800, 1800},       {B2400, 2400},       {B4800, 4800},
        {B9600, 9600},       {B19200, 19200},     {B38400, 38400},     {B57600, 57600},
        {B115200, 115200},   {B230400, 230400},   {B460800, 460800},   {B500000, 500000},
        {B576000, 576000},   {B921600, 921600},   {B1000000, 1000000}, {B1152000, 1152000},
        {B1500000, 1500000}, {B2000000, 2000000}, {B2500000, 2500000}, {B3000000, 3000000},
        {B3500000, 3500000}, {B4000000, 4000000}};
    termios tio{};
    if (pty_.masterFd() < 0 || ::tcgetattr(pty_.masterFd(), &tio) != 0)
        return 0;
    const speed_t speed = ::cfgetospeed(&tio);
    for (auto [code, rate] : kRates)
        if (code == speed)
            return rate;
    return 0;
}

// Gives the period in ticks from the first row with this request, or 0 when the output is off or
// the request is not periodic.
unsigned Simulator::outputPeriod(uint8_t request) const {
    std::lock_guard lk(mutex_);
    const auto rows = periodicOutputs();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].request == request)
            return outputs_[i].period;
    return 0;
}

uint64_t Simulator::bytesSent() const {
    std::lock_guard lk(mutex_);
    return bytesSent_;
}

size_t Simulator::framesSent(uint8_t id) const {
    std::lock_guard lk(mutex_);
    // Looked up with find, as indexing the map would add an entry for an id that was never sent.
    const auto it = framesSent_.find(id);
    return it == framesSent_.end() ? 0 : it->second;
}

// Empty until a state vector frame has been written to its last byte.
std::optional<Solution> Simulator::lastStateVector() const {
    std::lock_guard lk(mutex_);
    return lastStateVector_;
}

std::vector<Request> Simulator::requests() const {
    std::lock_guard lk(mutex_);
    return {requests_.begin(), requests_.end()};
}

// Also starts the count for waitForRequests() from zero again.
void Simulator::clearRequests() {
    std::lock_guard lk(mutex_);
    requests_.clear();
}

size_t Simulator::rejectedRequests() const {
    std::lock_guard lk(mutex_);
    return rejected_;
}

// Compares with the number of requests kept, so a count above kMaxRequests cannot be reached. The
// mutex is free during the wait, which lets the thread go on working. True at once when enough are
// there already.
bool Simulator::waitForRequests(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lk(mutex_);
    return changed_.wait_for(lk, timeout, [&] { return requests_.size() >= count; });
}

// Counts frames since the simulator was made, not since this call. To wait for one more, pass
// framesSent() plus 1.
bool Simulator::waitForFrames(uint8_t id, size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lk(mutex_);
    return changed_.wait_for(lk, timeout, [&] {
        const auto it = framesSent_.find(id);
        return it != framesSent_.end() && it->second >= count;
    });
}

// Sends a frame even while the receiver is silent or restarting, but still needs a program on the
// line. It does not update lastStateVector(), whatever the id.
void Simulator::sendFrame(uint8_t id, const std::vector<uint8_t>& data) {
    std::lock_guard lk(mutex_);
    queueLocked(id, encodeFrame(id, data, {options_.crc, options_.doubleDleInCrc}));
    // Makes the thread poll again, now for room as well, in case part of the frame did not fit.
    wakeLocked();
}

void Simulator::sendRaw(const std::vector<uint8_t>& bytes) {
    std::lock_guard lk(mutex_);
    queueLocked(-1, bytes);
    wakeLocked();
}

void Simulator::sendSentence(const std::string& sentence) {
    std::lock_guard lk(mutex_);
    queueSentenceLocked(sentence);
    wakeLocked();
}

// Spoils a current GGA sentence, or makes up noise, to show how a program copes with bad input.
void Simulator::sendNmeaFault(NmeaFault fault) {
    std::lock_guard lk(mutex_);
    std::string gga = ggaSentence(receiver_.solution, receiver_.dops);
    std::vector<uint8_t> bytes;
    switch (fault) {
    case NmeaFault::BadChecksum: {
        // The digits of another value, still two upper-case hexadecimal digits.
        char digits[3];
        // The sentence ends in '*', two digits, CR and LF. Leaving out these five characters and
        // the '$' gives the checksummed part; XOR with a value other than zero cannot give the
        // right sum again: 0x47 becomes 0x1D.
        std::snprintf(digits, sizeof digits, "%02X",
                      static_cast<unsigned>(nmeaChecksum(gga.substr(1, gga.size() - 6)) ^ 0x5A));
        gga.replace(gga.size() - 4, 2, digits);
        bytes.assign(gga.begin(), gga.end());
        break;
    }
    case NmeaFault::CutLine:
        // The first half has no line end, so whatever is sent next continues the same line.
        bytes.assign(gga.begin(), gga.begin() + static_cast<std::ptrdiff_t>(gga.size() / 2));
        break;
    case NmeaFault::Noise:
        for (int i = 0; i < 64; ++i)
            bytes.push_back(static_cast<uint8_t>(noise_() & 0xFF));
        break;
    }
    // No id and no type: the bytes count in bytesSent(), but not as a sentence.
    queueLocked(-1, std::move(bytes));
    wakeLocked();
}

std::vector<std::string> Simulator::nmeaReceived() const {
    std::lock_guard lk(mutex_);
    return {nmeaReceived_.begin(), nmeaReceived_.end()};
}

void Simulator::clearNmeaReceived() {
    std::lock_guard lk(mutex_);
    nmeaReceived_.clear();
}

// Works on the kept sentences as waitForRequests() does on requests, with the same limit.
bool Simulator::waitForNmea(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lk(mutex_);
    return changed_.wait_for(lk, timeout, [&] { return nmeaReceived_.size() >= count; });
}

// Takes the three-letter type, such as GGA, as queueSentenceLocked() cuts it out.
size_t Simulator::sentencesSent(const std::string& type) const {
    std::lock_guard lk(mutex_);
    const auto it = sentencesSent_.find(type);
    return it == sentencesSent_.end() ? 0 : it->second;
}

bool Simulator::waitForSentences(const std::string& type, size_t count,
                                 std::chrono::milliseconds timeout) const {
    // As with frames, the count runs from the construction of the simulator and rises when the
    // last byte is written.
    std::unique_lock lk(mutex_);
    return changed_.wait_for(lk, timeout, [&] {
        const auto it = sentencesSent_.find(type);
        return it != sentencesSent_.end() && it->second >= count;
    });
}

} // namespace zc::sim
