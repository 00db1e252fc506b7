#include "sim/Simulator.h"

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

constexpr size_t kMaxRequests = 4096;
constexpr size_t kMaxQueuedBytes = 64 * 1024;
// While no program has the port open the master end cannot be polled for input (it reports a
// hang-up at once), so the thread looks again this often.
constexpr int kClientCheckMs = 10;

} // namespace

Simulator::Simulator(Options options) : options_(std::move(options)) {
    options_.tick = std::max(options_.tick, std::chrono::milliseconds(1));
    linkCode_ = options_.protocol == Protocol::Nmea ? 1 : 3;
}

Simulator::~Simulator() {
    stop();
}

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
        linked_ = true;
    }
    int fds[2];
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
    decoder_.reset();
    nmeaReader_.reset();
    dopsOut_ = {};
    stateOut_ = {};
    outq_.clear();
    outqBytes_ = 0;
    nextTick_ = std::chrono::steady_clock::now() + options_.tick;
    running_ = true;
    thread_ = std::thread(&Simulator::run, this);
    return true;
}

void Simulator::stop() {
    std::lock_guard life(lifecycle_);
    {
        std::lock_guard lk(mutex_);
        if (!running_)
            return;
        stopping_ = true;
        wakeLocked();
    }
    thread_.join();
    std::lock_guard lk(mutex_);
    if (linked_)
        removeLink(options_.linkPath, pty_.slavePath());
    linked_ = false;
    pty_.close();
    ::close(wakeRead_);
    ::close(wakeWrite_);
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

std::string Simulator::portPath() const {
    std::lock_guard lk(mutex_);
    return linked_ ? options_.linkPath : pty_.slavePath();
}

std::string Simulator::slavePath() const {
    std::lock_guard lk(mutex_);
    return pty_.slavePath();
}

bool Simulator::clientConnected() const {
    std::lock_guard lk(mutex_);
    return client_;
}

void Simulator::wakeLocked() {
    if (wakeWrite_ >= 0) {
        const char c = 1;
        [[maybe_unused]] ssize_t n = ::write(wakeWrite_, &c, 1);
    }
}

// --- the thread -------------------------------------------------------------------------------

void Simulator::run() {
    using namespace std::chrono;
    std::unique_lock lk(mutex_);
    while (!stopping_) {
        const auto now = steady_clock::now();
        if (now >= nextTick_) {
            tickLocked();
            nextTick_ += options_.tick;
            if (nextTick_ <= now)
                nextTick_ = now + options_.tick;
        }
        if (!client_)
            checkClientLocked();

        int timeout = static_cast<int>(ceil<milliseconds>(nextTick_ - steady_clock::now()).count());
        if (timeout < 0)
            timeout = 0;
        pollfd fds[2] = {{wakeRead_, POLLIN, 0}, {pty_.masterFd(), 0, 0}};
        nfds_t nfds = 1;
        if (client_) {
            fds[1].events = static_cast<short>(POLLIN | (outq_.empty() ? 0 : POLLOUT));
            nfds = 2;
        } else if (timeout > kClientCheckMs) {
            timeout = kClientCheckMs;
        }
        lk.unlock();
        ::poll(fds, nfds, timeout);
        lk.lock();
        if (stopping_)
            break;
        if (fds[0].revents & POLLIN) {
            char buf[64];
            while (::read(wakeRead_, buf, sizeof buf) > 0) {
            }
        }
        if (nfds == 2 && client_) {
            const short ev = fds[1].revents;
            if (ev & POLLIN)
                readLocked();
            if (ev & (POLLHUP | POLLERR))
                hangUpLocked();
            else if (ev & POLLOUT)
                flushLocked();
        }
    }
}

void Simulator::checkClientLocked() {
    pollfd p{pty_.masterFd(), POLLIN, 0};
    if (::poll(&p, 1, 0) < 0)
        return;
    if (!(p.revents & POLLHUP)) {
        client_ = true;
        changed_.notify_all();
    }
    if (p.revents & POLLIN)
        readLocked(); // also what a program wrote just before it closed the port
}

void Simulator::hangUpLocked() {
    readLocked();
    client_ = false;
    outq_.clear();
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

void Simulator::readLocked() {
    uint8_t buf[4096];
    for (;;) {
        const ssize_t n = ::read(pty_.masterFd(), buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        if (options_.protocol == Protocol::Nmea) {
            handleNmeaBytesLocked(buf, static_cast<size_t>(n));
            continue;
        }
        std::vector<DecodedFrame> frames;
        const size_t droppedBefore = decoder_.droppedFrames();
        decoder_.feed(buf, static_cast<size_t>(n), frames);
        rejected_ += decoder_.droppedFrames() - droppedBefore;
        for (const DecodedFrame& f : frames) {
            // In CRC mode every request must carry a matching CRC block; without it a request
            // may still carry one, which must then match.
            const bool accepted = f.hasCrc ? f.crcOk : !options_.crc;
            if (!accepted) {
                ++rejected_;
                changed_.notify_all();
                continue;
            }
            handleRequestLocked(f);
        }
    }
}

void Simulator::tickLocked() {
    ++tickCount_;
    const bool speak = !options_.silent && client_;
    if (selfTestRunning_) {
        selfTestRunning_ = false;
        if (speak) sendAnswerLocked(ids::kSelfTestAnswer);
    }
    if (restartTicksLeft_ > 0 && --restartTicksLeft_ == 0) {
        // Up again after the restart: the outputs that ran before it resume.
        for (auto [out, period] : {std::pair{&dopsOut_, dopsAfterRestart_},
                                   std::pair{&stateOut_, stateAfterRestart_}}) {
            out->period = period;
            out->nextDue = tickCount_ + 1;
        }
    }
    if (options_.protocol == Protocol::Binr) {
        for (auto [out, id] :
             {std::pair{&dopsOut_, ids::kDops}, std::pair{&stateOut_, ids::kStateVector}}) {
            if (out->period == 0 || tickCount_ < out->nextDue)
                continue;
            out->nextDue = tickCount_ + out->period;
            if (speak)
                sendAnswerLocked(id);
        }
    } else if (speak) {
        nmeaTickLocked();
    }
    if (options_.moving)
        advanceOneSecond(solution_, options_.turnRate);
}

void Simulator::handleRequestLocked(const DecodedFrame& f) {
    if (requests_.size() >= kMaxRequests)
        requests_.pop_front();
    requests_.push_back({f.id, f.data, f.hasCrc});
    changed_.notify_all();
    if (options_.silent)
        return;
    const bool noData = f.data.empty();
    switch (f.id) {
    case ids::kConnectionTest:
        if (noData)
            sendAnswerLocked(ids::kConnectionOk);
        break;
    case ids::kVersionQuery:
        if (noData)
            sendAnswerLocked(ids::kVersion);
        break;
    case ids::kDopsQuery:
        requestOutputLocked(dopsOut_, f, ids::kDops);
        break;
    case ids::kStateVectorQuery:
        requestOutputLocked(stateOut_, f, ids::kStateVector);
        break;
    case ids::kL2ModeQuery:
        if (noData)
            sendAnswerLocked(ids::kL2Mode);
        break;
    case ids::kCancelOutputs:
        if (noData)
            dopsOut_ = stateOut_ = {};
        break;
    case ids::kSelfTest:
        if (f.data.size() == 1 && f.data[0] == 1) {
            std::vector<uint8_t> progress{1};
            queueLocked(ids::kSelfTestAnswer,
                        encodeFrame(ids::kSelfTestAnswer, progress, {options_.crc, options_.doubleDleInCrc}),
                        std::nullopt);
            selfTestRunning_ = true;  // the result comes at the next tick
        } else if (f.data.size() == 1 && f.data[0] == 0) {
            sendAnswerLocked(ids::kSelfTestAnswer);
        }
        break;
    case ids::kRestart:
        ++restarts_;
        dopsAfterRestart_ = dopsOut_.period;
        stateAfterRestart_ = stateOut_.period;
        dopsOut_ = stateOut_ = {};
        restartTicksLeft_ = 2;
        break;
    default:
        break;
    }
}

void Simulator::requestOutputLocked(Output& out, const DecodedFrame& f, uint8_t answerId) {
    if (f.data.empty()) {
        sendAnswerLocked(answerId);
        return;
    }
    if (f.data.size() != 1)
        return;
    const unsigned period = f.data[0];
    if (period == 0) {
        out = {};
        return;
    }
    // A repeated request keeps the running schedule (a program that asks again and again must
    // not push the output away), but never waits longer than the new period.
    if (out.period == 0 || out.nextDue > tickCount_ + period)
        out.nextDue = tickCount_ + (out.period == 0 ? 1 : period);
    out.period = period;
}

void Simulator::sendAnswerLocked(uint8_t id) {
    std::vector<uint8_t> data;
    std::optional<Solution> sv;
    switch (id) {
    case ids::kConnectionOk:
        data = connectionOkData();
        break;
    case ids::kVersion:
        data = versionData(identity_);
        break;
    case ids::kDops:
        data = dopsData(dops_);
        break;
    case ids::kStateVector:
        data = stateVectorData(solution_);
        sv = solution_;
        break;
    case ids::kL2Mode:
        data = l2ModeData(l2Mode_);
        break;
    case ids::kSelfTestAnswer:
        data = {selfTest_.kind, selfTest_.flags};
        for (int i = 0; i < 4; ++i)
            data.push_back(static_cast<uint8_t>(selfTest_.channelFailMask >> (8 * i)));
        break;
    default:
        return;
    }
    queueLocked(id, encodeFrame(id, data, {options_.crc, options_.doubleDleInCrc}), sv);
}

void Simulator::queueLocked(int id, std::vector<uint8_t> bytes, std::optional<Solution> stateVector,
                            std::string sentenceType) {
    if (!running_ || !client_ || bytes.empty())
        return; // nobody listens: lost, as on an unplugged line
    if (outqBytes_ + bytes.size() > kMaxQueuedBytes)
        return; // the program does not read: whole frames are dropped, never parts
    outqBytes_ += bytes.size();
    outq_.push_back({id, std::move(bytes), 0, std::move(stateVector), std::move(sentenceType)});
    flushLocked();
}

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
        outqBytes_ -= static_cast<size_t>(n);
        bytesSent_ += static_cast<uint64_t>(n);
        if (p.offset == p.bytes.size()) {
            if (p.id >= 0)
                ++framesSent_[p.id];
            if (p.stateVector)
                lastStateVector_ = p.stateVector;
            if (!p.sentenceType.empty())
                ++sentencesSent_[p.sentenceType];
            outq_.pop_front();
            changed_.notify_all();
        }
    }
}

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
        if (!options_.silent)
            handleSentenceLocked(body);
    }
    if (nmeaReader_.rejected() != rejectedBefore)
        changed_.notify_all();
}

void Simulator::handleSentenceLocked(const std::string& body) {
    const std::vector<std::string> fields = nmeaFields(body);
    const std::string address = body.substr(0, body.find(','));
    if (address.size() == 5 && address.compare(2, 3, "GPQ") == 0) {
        if (!fields.empty() && fields[0] == "PORZE")
            queueSentenceLocked(rzeSentence(identity_));
        return;
    }
    if (address != "PORZA" || fields.size() != 3)
        return;
    // Port, rate and protocol code, each a plain decimal number; anything else is not heard.
    auto number = [](const std::string& f, long lo, long hi) -> std::optional<long> {
        if (f.empty() || f.size() > 9 || f.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        const long v = std::stol(f);
        return v >= lo && v <= hi ? std::optional<long>(v) : std::nullopt;
    };
    const auto port = number(fields[0], 0, 2);
    const auto baud = number(fields[1], 1, 99999999);
    const auto code = number(fields[2], 0, 4);
    if (!port || !baud || !code)
        return;
    if (*port == 2) {
        otherPort_.baud = static_cast<int32_t>(*baud);
        if (*code != 0)
            otherPort_.code = static_cast<int>(*code);
        queueSentenceLocked(rzaSentence(2, otherPort_.baud, otherPort_.code));
        return;
    }
    // The program's own port: answered first, then the receiver follows its new settings.
    options_.baud = static_cast<int32_t>(*baud);
    if (*code != 0)
        linkCode_ = static_cast<int>(*code);
    queueSentenceLocked(rzaSentence(static_cast<int>(*port), options_.baud, linkCode_));
    if (linkCode_ == 3 && options_.protocol != Protocol::Binr)
        setProtocolLocked(Protocol::Binr);
    else if (linkCode_ == 1 && options_.protocol != Protocol::Nmea)
        setProtocolLocked(Protocol::Nmea);
}

void Simulator::queueSentenceLocked(const std::string& sentence) {
    queueLocked(-1, std::vector<uint8_t>(sentence.begin(), sentence.end()), std::nullopt,
                sentence.size() > 6 ? sentence.substr(3, 3) : std::string());
}

void Simulator::nmeaTickLocked() {
    queueSentenceLocked(ggaSentence(solution_, dops_));
    queueSentenceLocked(rmcSentence(solution_));
    queueSentenceLocked(rzdSentence(solution_));
    queueSentenceLocked(rzeSentence(identity_));
}

void Simulator::setProtocolLocked(Protocol p) {
    options_.protocol = p;
    linkCode_ = p == Protocol::Nmea ? 1 : 3;
    decoder_.reset();
    nmeaReader_.reset();
}

// --- settings, values and traffic ------------------------------------------------------------

void Simulator::setCrcMode(bool on) {
    std::lock_guard lk(mutex_);
    options_.crc = on;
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

void Simulator::setProtocol(Protocol p) {
    std::lock_guard lk(mutex_);
    setProtocolLocked(p);
}

Protocol Simulator::protocol() const {
    std::lock_guard lk(mutex_);
    return options_.protocol;
}

void Simulator::setBaud(int32_t baud) {
    std::lock_guard lk(mutex_);
    options_.baud = baud;
}

int32_t Simulator::baud() const {
    std::lock_guard lk(mutex_);
    return options_.baud;
}

void Simulator::setTick(std::chrono::milliseconds tick) {
    {
        std::lock_guard lk(mutex_);
        options_.tick = std::max(tick, std::chrono::milliseconds(1));
        nextTick_ = std::chrono::steady_clock::now() + options_.tick;
        wakeLocked();
    }
}

void Simulator::setMoving(bool on) {
    std::lock_guard lk(mutex_);
    options_.moving = on;
}

Solution Simulator::solution() const {
    std::lock_guard lk(mutex_);
    return solution_;
}

void Simulator::setSolution(const Solution& s) {
    std::lock_guard lk(mutex_);
    solution_ = s;
}

Dops Simulator::dops() const {
    std::lock_guard lk(mutex_);
    return dops_;
}

void Simulator::setDops(const Dops& d) {
    std::lock_guard lk(mutex_);
    dops_ = d;
}

Identity Simulator::identity() const {
    std::lock_guard lk(mutex_);
    return identity_;
}

void Simulator::setIdentity(const Identity& id) {
    std::lock_guard lk(mutex_);
    identity_ = id;
}

bool Simulator::l2Mode() const {
    std::lock_guard lk(mutex_);
    return l2Mode_;
}

void Simulator::setL2Mode(bool on) {
    std::lock_guard lk(mutex_);
    l2Mode_ = on;
}

void Simulator::setSelfTest(const SelfTest& t) {
    std::lock_guard lk(mutex_);
    selfTest_ = t;
}

size_t Simulator::restarts() const {
    std::lock_guard lk(mutex_);
    return restarts_;
}

unsigned Simulator::dopsPeriod() const {
    std::lock_guard lk(mutex_);
    return dopsOut_.period;
}

unsigned Simulator::stateVectorPeriod() const {
    std::lock_guard lk(mutex_);
    return stateOut_.period;
}

uint64_t Simulator::bytesSent() const {
    std::lock_guard lk(mutex_);
    return bytesSent_;
}

size_t Simulator::framesSent(uint8_t id) const {
    std::lock_guard lk(mutex_);
    const auto it = framesSent_.find(id);
    return it == framesSent_.end() ? 0 : it->second;
}

std::optional<Solution> Simulator::lastStateVector() const {
    std::lock_guard lk(mutex_);
    return lastStateVector_;
}

std::vector<Request> Simulator::requests() const {
    std::lock_guard lk(mutex_);
    return {requests_.begin(), requests_.end()};
}

void Simulator::clearRequests() {
    std::lock_guard lk(mutex_);
    requests_.clear();
}

size_t Simulator::rejectedRequests() const {
    std::lock_guard lk(mutex_);
    return rejected_;
}

bool Simulator::waitForRequests(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lk(mutex_);
    return changed_.wait_for(lk, timeout, [&] { return requests_.size() >= count; });
}

bool Simulator::waitForFrames(uint8_t id, size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lk(mutex_);
    return changed_.wait_for(lk, timeout, [&] {
        const auto it = framesSent_.find(id);
        return it != framesSent_.end() && it->second >= count;
    });
}

void Simulator::sendFrame(uint8_t id, const std::vector<uint8_t>& data) {
    std::lock_guard lk(mutex_);
    queueLocked(id, encodeFrame(id, data, {options_.crc, options_.doubleDleInCrc}));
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

void Simulator::sendNmeaFault(NmeaFault fault) {
    std::lock_guard lk(mutex_);
    std::string gga = ggaSentence(solution_, dops_);
    std::vector<uint8_t> bytes;
    switch (fault) {
    case NmeaFault::BadChecksum: {
        // The digits of another value, still two upper-case hexadecimal digits.
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X",
                      static_cast<unsigned>(nmeaChecksum(gga.substr(1, gga.size() - 6)) ^ 0x5A));
        gga.replace(gga.size() - 4, 2, digits);
        bytes.assign(gga.begin(), gga.end());
        break;
    }
    case NmeaFault::CutLine:
        bytes.assign(gga.begin(), gga.begin() + static_cast<std::ptrdiff_t>(gga.size() / 2));
        break;
    case NmeaFault::Noise:
        for (int i = 0; i < 64; ++i)
            bytes.push_back(static_cast<uint8_t>(noise_() & 0xFF));
        break;
    }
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

bool Simulator::waitForNmea(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lk(mutex_);
    return changed_.wait_for(lk, timeout, [&] { return nmeaReceived_.size() >= count; });
}

size_t Simulator::sentencesSent(const std::string& type) const {
    std::lock_guard lk(mutex_);
    const auto it = sentencesSent_.find(type);
    return it == sentencesSent_.end() ? 0 : it->second;
}

bool Simulator::waitForSentences(const std::string& type, size_t count,
                                 std::chrono::milliseconds timeout) const {
    std::unique_lock lk(mutex_);
    return changed_.wait_for(lk, timeout, [&] {
        const auto it = sentencesSent_.find(type);
        return it != sentencesSent_.end() && it->second >= count;
    });
}

} // namespace zc::sim
