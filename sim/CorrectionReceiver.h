// The simulated receiver's correction-information receiver (a beacon receiver): what it answers
// to the NMEA command sentences, the channel status it sends every tick, and its status answer
// to the BINR request that carries a sentence.
//
//   "$PORZC,<7 criteria>"          takes them, answers PORZC with the values it took
//   "$PORZP,T[,rate]"              answers PORZP,T with the test result and three versions,
//                                  then PORZP,S with the synchronisation of its four channels
//   "$PORZP,M,mode,m1,r1,m2,r2"    takes the mode, answers PORZP,M with it
//   "$GPMSK,<6 settings>"          takes them, answers GPMSK with the settings it took
//   every tick                     GPMSS for each channel of `channels`
//   BINR 0xD8 (any data)           answered by 0xE8 with `pkiStatus`
// A sentence of these types with another number of fields is not answered.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zc::sim {

// One MSS sentence: signal strength, signal-to-noise ratio, frequency, bit rate, channel.
struct BeaconChannel {
    int strength = 50;
    int snr = 20;
    std::string frequency = "283.5";
    int bitRate = 100;
    int channel = 1;
    bool operator==(const BeaconChannel&) const = default;
};

struct CorrectionReceiver {
    std::array<std::string, 7> criteria{"200", "0", "0", "4", "0", "0", "0"};
    std::string testResult = "OK";
    std::array<std::string, 3> versions{"1.02", "2.10", "3.05"};
    std::array<std::string, 4> synchronisation{"1", "1", "0", "1"};
    // Operating mode, COM1 mode, COM1 rate, COM2 mode, COM2 rate.
    std::array<std::string, 5> mode{"S", "1", "9600", "1", "9600"};
    // Frequency, frequency mode, bit rate, bit-rate mode, interval, channel.
    std::array<std::string, 6> beacon{"283.5", "A", "50", "A", "0", "1"};
    std::vector<BeaconChannel> channels; // MSS sent every tick, in this order
    uint8_t pkiStatus = 0;
    bool operator==(const CorrectionReceiver&) const = default;
};

// The sentences that answer the heard sentence body ("PORZC,200,0,0,4,0,0,0"), in the order
// they go out; none for a sentence that is not one of the above.
std::vector<std::string> correctionAnswers(CorrectionReceiver& c, const std::string& body);
// The MSS sentences of one tick.
std::vector<std::string> beaconStatusSentences(const CorrectionReceiver& c);
// 0xD8: one status byte.
std::optional<std::vector<uint8_t>> pkiRequest(const CorrectionReceiver& c,
                                               const std::vector<uint8_t>& data);

} // namespace zc::sim
