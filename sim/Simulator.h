// A simulated receiver on a pseudo-terminal, for tests and for people without a receiver.
//
// Drive it like this: construct with Options (a short `tick` keeps tests fast), start(), open
// portPath() as the serial port, send requests, read the answers. Set the values it reports
// (setSolution, setDops, setIdentity, setL2Mode, setSelfTest, setPortSettings) and read back
// what it received (requests(), waitForRequests), what it keeps (portSettings, outputPeriod,
// restarts) and what it sent (bytesSent, framesSent, waitForFrames, lastStateVector). Failure
// modes for tests: silent (hears but answers nothing), CRC mode on or off, CRC bytes with a 0x10
// doubled or not, a line that carries nothing at the wrong rate (strictRate), raw bytes or
// frames of any content (sendRaw, sendFrame). Every member is thread-safe; stop() (or the
// destructor) ends the thread and removes the link.
//
// BINR answers come from the tables of sim/Answers.h (periodic outputs, single answers, setting
// requests); beyond them: 0x0E stops every periodic output; 0x11 runs the self-test (the
// progress answer at once, the result at the next tick) or gives its last result; 0x01 restarts
// the receiver (the mode byte as the restart dialog sends it: 0 factory, 1 soft): every periodic
// output stops until it is asked for again, the receiver is deaf and mute for `restartQuiet`,
// and a factory restart puts the stored settings (the ports) back to their defaults. One tick is
// one second of receiver time: at each tick the periodic outputs that are due are sent with the
// current values (and, while the generation of differential corrections is on, the corrections
// 0x9A; sim/Corrections.h), then the solution moves on by one second (unless motion is off).
// Requests of other ids are recorded and not answered. A set of the BINR mode word (0xB2)
// switches the framing of what it sends by the word's CRC bit, from its answer on. Answers are
// written only while a program has the port open; what would be sent to a closed port is lost.
//
// Ports: port 1 is the program's (request port 0 means it too), port 2 the other. Its settings
// start as Options' baud and protocol, port 2's as 38400 NMEA; 0x0B queries and sets them and
// "$PORZA" too. A set of the program's port is answered first, then the receiver follows it: the
// new rate (baud()) and, for BINR or NMEA, that protocol from then on (one it cannot speak
// leaves it speaking as before). A pseudo-terminal carries bytes at any rate; with `strictRate`
// the line is lost both ways while the rate the program set on its end (lineBaud()) is not the
// receiver's, as on a real line.
//
// NMEA (sim/Nmea.h for the sentences): every tick sends GGA, RMC, PORZD and PORZE with the
// values the BINR answers carry. Sentences heard are recorded (nmeaReceived, waitForNmea);
// "$GPGPQ,PORZE" is answered by PORZE, and "$PORZA,port,baud,code" sets that port as 0x0B
// does and is answered by PORZA with its settings. A sentence with a bad checksum is not
// answered. Broken sentences on request: sendNmeaFault.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "sim/Answers.h"
#include "sim/Nmea.h"
#include "sim/PtyPair.h"
#include "sim/Wire.h"

namespace zc::sim {

enum class Protocol { Binr, Nmea };

// Broken NMEA output: a GGA whose checksum digits do not match, the first half of a GGA with no
// CR LF, or 64 bytes of line noise (any byte values, "$" and CR LF included).
enum class NmeaFault { BadChecksum, CutLine, Noise };

struct Options {
    std::string linkPath;        // when not empty: a symbolic link to the port, removed by stop()
    bool crc = false;            // frames carry the CRC block, both ways
    bool doubleDleInCrc = false; // a 0x10 among the sent CRC bytes is doubled
    bool silent = false;
    Protocol protocol = Protocol::Binr;          // what it speaks there (and its default)
    int32_t baud = 115200;                       // the rate of the program's port (and its default)
    std::chrono::milliseconds tick{1000};        // one receiver second (at least 1 ms)
    bool moving = true;                          // the solution moves on at every tick
    double turnRate = kDefaultTurnRate;          // radians per receiver second
    std::chrono::milliseconds restartQuiet{300}; // deaf and mute after a restart
    bool strictRate = false; // the line carries nothing while the two ends' rates differ
};

// One request as received (unstuffed, without the CRC block).
struct Request {
    uint8_t id = 0;
    std::vector<uint8_t> data;
    bool hasCrc = false;

    bool operator==(const Request&) const = default;
};

class Simulator {
public:
    explicit Simulator(Options options = {});
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Opens the pseudo-terminal (and the link) and starts the thread; false with error() set
    // when that fails. Starting a running simulator does nothing and returns true.
    bool start();
    // Ends the thread, closes the pseudo-terminal and removes the link. Idempotent.
    void stop();
    bool running() const;
    std::string error() const;

    // The path to open: the link when one was asked for, else the slave end itself.
    std::string portPath() const;
    std::string slavePath() const;
    // A program has the port open (as the simulator last saw it).
    bool clientConnected() const;

    // Settings, at any time.
    void setCrcMode(bool on);
    bool crcMode() const;
    // The BINR mode word (0xB2, 0xC2); a set of it also sets the CRC mode by its bit 1.
    uint16_t binrMode() const;
    // Which satellites the receiver may use (0x12, 0x47).
    SatelliteUse satelliteUse() const;
    std::vector<Channel> channels() const;
    // Whether a channel setting is answered with the 0x42 (it changes the channel either way).
    void setChannelSettingsAnswered(bool on);
    // A setting request (one with data) of this id is answered after `delay` instead of at once;
    // zero answers at once again.
    void setSettingAnswerDelay(uint8_t request, std::chrono::milliseconds delay);
    void setDoubleDleInCrc(bool on);
    void setSilent(bool on);
    bool silent() const;
    void setProtocol(Protocol p);
    Protocol protocol() const;
    void setBaud(int32_t baud);
    int32_t baud() const;
    void setTick(std::chrono::milliseconds tick);
    void setMoving(bool on);
    // The channel flood: the channel measurements 0x48, 0x87 and 0xE4 for every channel, again
    // and again, back to back, as fast as a 921600-baud line carries them (while a program has
    // the port open).
    void setChannelFlood(bool on);

    // What the receiver reports.
    Solution solution() const; // the values of the next 0x88
    void setSolution(const Solution& s);
    Dops dops() const;
    void setDops(const Dops& d);
    // The sky, the satellites in use, the statistics, the solution quality and the corrections.
    Satellites satellites() const;
    void setSatellites(const Satellites& s);
    Identity identity() const;
    void setIdentity(const Identity& id);
    bool l2Mode() const;
    void setL2Mode(bool on);
    // The technological functions of the service dialogs (sim/ServiceAnswers.h).
    ServiceState service() const;
    void setService(const ServiceState& s);
    // The position answers carry X, Y, Z instead of latitude, longitude and height.
    bool rectangular() const;
    void setRectangular(bool on);
    // The forecast, time scale, time reference and correction settings (0xB1, 0x1C, 0x1D, 0x0F).
    TimingCorrections corrections() const;
    // How many intervals the next forecast answers carry (0 for an answer without any).
    void setForecastIntervals(unsigned n);
    // The stored value of an extended parameter (0xD7, 0xE7), without its id.
    void setExtraParameter(uint8_t id, const std::vector<uint8_t>& value);
    // The almanac, its uploads and its pacing faults (0x20, 0x40).
    Almanac almanac() const;
    void setAlmanac(const Almanac& a);
    // A request of this id (one no table answers) is answered with `answer` and `data`.
    void setUserPacketAnswer(uint8_t request, uint8_t answer, const std::vector<uint8_t>& data);
    // The group-delay tables and the calibration's state (0xA0, 0xA1).
    DelayCalibration delayCalibration() const;
    // The correction-information receiver (sim/CorrectionReceiver.h): what it answers and the
    // beacon channels whose status it sends every tick in NMEA.
    CorrectionReceiver correctionReceiver() const;
    void setCorrectionReceiver(const CorrectionReceiver& c);
    // The ephemerides, their uploads and the satellite whose uploads go unanswered (0x19, 0x49).
    Ephemeris ephemeris() const;
    void setEphemeris(const Ephemeris& e);
    // The result the self-test gives, and so what its last result reports.
    void setSelfTest(const SelfTest& t);
    // Restarts carried out (request 0x01 with a mode of 0 or 1).
    size_t restarts() const;
    // The settings of port 1 (the program's) or 2.
    PortSettings portSettings(int port) const;
    void setPortSettings(int port, const PortSettings& p);
    // The rate the program has set on its end of the line, 0 when none is known.
    uint32_t lineBaud() const;

    // The period of the periodic output that this request id asks for, in ticks; 0 = off.
    unsigned outputPeriod(uint8_t request) const;

    // Traffic.
    uint64_t bytesSent() const;                      // bytes written to the port
    size_t framesSent(uint8_t id) const;             // complete frames of this id written
    std::optional<Solution> lastStateVector() const; // the values of the last 0x88 written
    std::vector<Request> requests() const;           // accepted requests, oldest first (last 4096)
    void clearRequests();
    size_t rejectedRequests() const; // bad or missing CRC block, broken frames
    bool waitForRequests(size_t count, std::chrono::milliseconds timeout) const;
    bool waitForFrames(uint8_t id, size_t count, std::chrono::milliseconds timeout) const;

    // NMEA traffic: the bodies of the accepted sentences heard ("GPGPQ,PORZE"), oldest first
    // (last 4096), and the sentences written by their type ("GGA", "RZE": the three characters
    // after the talker).
    std::vector<std::string> nmeaReceived() const;
    void clearNmeaReceived();
    bool waitForNmea(size_t count, std::chrono::milliseconds timeout) const;
    size_t sentencesSent(const std::string& type) const;
    bool waitForSentences(const std::string& type, size_t count,
                          std::chrono::milliseconds timeout) const;

    // Sends a frame with the current CRC settings, or bytes as they are (also when silent).
    void sendFrame(uint8_t id, const std::vector<uint8_t>& data);
    void sendRaw(const std::vector<uint8_t>& bytes);
    // Sends one sentence (also when silent), or a broken one.
    void sendSentence(const std::string& sentence);
    void sendNmeaFault(NmeaFault fault);

private:
    struct Output {
        unsigned period = 0;
        uint64_t nextDue = 0;
    };
    struct Pending {
        int id; // -1 for raw bytes and sentences
        std::vector<uint8_t> bytes;
        size_t offset = 0;
        std::optional<Solution> stateVector; // the values a 0x88 carries
        std::string sentenceType;            // of a whole sentence
    };

    void run();
    void wakeLocked(); // lets the thread look at its queue and timer again
    void checkClientLocked();
    void hangUpLocked();
    void readLocked();
    void tickLocked();
    bool deafLocked() const;     // silent, or restarting
    bool lineLostLocked() const; // strict rate and the ends' rates differ
    void handleRequestLocked(const DecodedFrame& f);
    void requestOutputLocked(Output& out, const DecodedFrame& f, const AnswerRow& row);
    void restartLocked(uint8_t mode);
    void stopOutputsLocked();
    // The link takes the stored settings of the program's port (a change only where they
    // differ from how it runs).
    void followOwnPortLocked();
    void sendAnswerLocked(uint8_t id, std::vector<uint8_t> data);
    void queueLocked(int id, std::vector<uint8_t> bytes,
                     std::optional<Solution> stateVector = std::nullopt,
                     std::string sentenceType = {});
    void flushLocked();
    void handleNmeaBytesLocked(const uint8_t* p, size_t n);
    void handleSentenceLocked(const std::string& body);
    void queueSentenceLocked(const std::string& sentence);
    void nmeaTickLocked();
    void setProtocolLocked(Protocol p);
    uint32_t lineBaudLocked() const;

    mutable std::mutex lifecycle_; // start and stop
    mutable std::mutex mutex_;     // everything below
    mutable std::condition_variable changed_;

    Options options_;
    PtyPair pty_;
    std::thread thread_;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    bool running_ = false;
    bool stopping_ = false;
    bool client_ = false;
    bool linked_ = false;
    std::string error_;
    std::chrono::steady_clock::time_point nextTick_;

    FrameDecoder decoder_;
    Receiver receiver_;
    StoredSettings factory_; // what a factory restart puts back
    uint32_t linkBaud_ = 0;  // the rate its end of the line runs at
    bool selfTestRunning_ = false;
    struct DelayedAnswer {
        std::chrono::steady_clock::time_point due;
        uint8_t id;
        std::vector<uint8_t> data;
    };
    std::map<uint8_t, std::chrono::milliseconds> settingDelays_;
    std::deque<DelayedAnswer> delayed_; // in the order they fall due
    void sendDueAnswersLocked();
    size_t restarts_ = 0;
    std::chrono::steady_clock::time_point quietUntil_{}; // the end of a restart
    std::vector<Output> outputs_;                        // one per row of periodicOutputs()
    uint64_t tickCount_ = 0;
    bool flood_ = false;
    std::chrono::steady_clock::time_point nextFlood_{};
    void floodLocked();

    std::deque<Pending> outq_;
    size_t outqBytes_ = 0;
    uint64_t bytesSent_ = 0;
    std::map<int, size_t> framesSent_;
    std::optional<Solution> lastStateVector_;
    std::deque<Request> requests_;
    size_t rejected_ = 0;

    NmeaLineReader nmeaReader_;
    std::deque<std::string> nmeaReceived_;
    std::map<std::string, size_t> sentencesSent_;
    std::mt19937 noise_{20240611};
};

} // namespace zc::sim
