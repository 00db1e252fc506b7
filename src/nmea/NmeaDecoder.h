// The decoder of received NMEA sentences. Each accepted sentence is listed in the LOG window,
// ends a running baud search (GGA, RMC), fills the main window's summary (GGA, RMC, RZD, RZE),
// follows a confirmed change of the receiver's port settings (RZA) and writes the answers of the
// NMEA dialogs (RZC, MSK, MSS, RZP). The type is the three characters after "$" and the two
// talker characters, so every talker is decoded alike.
//
// Parsing is plain functions over the sentence's bytes, giving the texts each branch writes;
// NmeaDecoder writes them into the windows.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "nmea/NmeaAssembler.h"

namespace zc {

class ComPortModuleForm;
class LOG_WndForm;
class Packet0b_50Form;
class ProfferCRMSSForm;
class ProfferMSKForm;
class ProfferPORZCForm;
class ProfferPORZP_MForm;
class ProfferPORZP_SForm;
class ProfferPORZP_TForm;

enum class NmeaType { Other, GGA, RMC, RZA, RZD, RZE, RZC, MSK, MSS, RZP };

// The type of the accepted sentence line[0 .. length); Other when its address does not stand
// before the sentence's "*" or names no type the decoder knows.
NmeaType NmeaSentenceType(const char* line, int length);

// Each text below is a field's bytes (code page 1251) as the branch writes it; an empty
// optional leaves its control as it was.

// GGA: satellites used (field 7) and the altitude (field 9) as "%.3f".
struct GgaAnswer {
    std::optional<std::string> satellites;
    std::optional<std::string> altitude;
};
GgaAnswer ParseGga(const char* line, int length);

// RMC: time "hh:mm:ss", latitude and longitude with the degree sign and the hemisphere, the
// velocities along the latitude and the longitude ("%.3f", m/s), date "dd.mm.yy".
struct RmcAnswer {
    std::optional<std::string> time, latitude, longitude, velocityNorth, velocityEast, date;
};
RmcAnswer ParseRmc(const char* line, int length);

// RZA: the receiver's port settings: port and protocol code (their first character, or empty)
// and the baud text, each once read; `complete` once all three were read.
struct RzaAnswer {
    std::optional<std::string> port, baud, protocol;
    bool complete = false;
};
RzaAnswer ParseRza(const char* line, int length);
// The rate a confirmed RZA baud text moves the link to: a text that begins with the digits of
// a standard rate gives that rate, any other a decimal number; none for a text that is empty,
// longer than 7 characters, or no positive number.
std::optional<int32_t> RzaRetargetBaud(std::string_view baud);

// RZD: the RMS (field 2) without its leading zeros.
struct RzdAnswer {
    std::optional<std::string> rms;
};
RzdAnswer ParseRzd(const char* line, int length);
// Leading "0" characters removed while one is neither the last character nor before a ".".
std::string StripLeadingZeros(std::string_view text);

// RZE: the equipment id (field 10).
struct RzeAnswer {
    std::optional<std::string> equipmentId;
};
RzeAnswer ParseRze(const char* line, int length);

// RZC: the seven validity criteria; `complete` once all seven were read.
struct RzcAnswer {
    std::array<std::optional<std::string>, 7> fields;
    bool complete = false;
};
RzcAnswer ParseRzc(const char* line, int length);

// MSK: frequency, frequency mode, bit rate, bit-rate mode, output interval, channel.
struct MskAnswer {
    std::array<std::optional<std::string>, 6> fields;
};
MskAnswer ParseMsk(const char* line, int length);

// MSS: signal strength, signal-to-noise ratio, frequency, bit rate and channel number (an
// absent field is empty), and the channel as a number; none when a field did not end in time
// or the channel is no integer.
struct MssAnswer {
    std::array<std::string, 5> fields;
    std::optional<int> channel;
};
MssAnswer ParseMss(const char* line, int length);

// RZP: the subtype's first character (0 when empty) and fields 2 to 6.
struct RzpAnswer {
    char subtype = 0;
    std::array<std::optional<std::string>, 5> fields;
};
RzpAnswer ParseRzp(const char* line, int length);

// The windows the decoder writes; a window that is null is left out (tests, benchmarks).
struct NmeaForms {
    Packet0b_50Form* portSettings = nullptr;
    ProfferPORZCForm* criteria = nullptr;
    ProfferPORZP_TForm* receiverTest = nullptr;
    ProfferPORZP_MForm* receiverMode = nullptr;
    ProfferPORZP_SForm* synchronisation = nullptr;
    ProfferMSKForm* beacon = nullptr;
    ProfferCRMSSForm* beaconStatus = nullptr;
    LOG_WndForm* log = nullptr;
};

class NmeaDecoder : public NmeaSentenceSink {
public:
    NmeaDecoder(ComPortModuleForm& main, const NmeaForms& forms);

    // Decodes the sentence in main.Rx.NmeaLine[0 .. main.Rx.NmeaLineLength).
    void DecodeNmeaSentence() override;
    // Decodes the accepted sentence line[0 .. length), "$" to LF.
    void Decode(const char* line, int length);

private:
    void ShowRza(const RzaAnswer& a);
    ComPortModuleForm& main_;
    NmeaForms forms_;
};

// The main window's NMEA hook: each chunk through the assembler into a decoder that the hook
// owns.
std::function<void(int count)> MakeNmeaReceiveHook(ComPortModuleForm& main, const NmeaForms& forms);

} // namespace zc
