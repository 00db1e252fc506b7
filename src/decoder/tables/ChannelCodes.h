// The vocabulary of the receiver's channels: signal-type codes, channel modes and measurement
// states as the four channel grids (status 0x42, measurements 0x48, information 0x87,
// technological measurements 0xE4) show them, and the signal list of the channel setting.
// Every lookup is pure; the language is chosen when the text is written.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace zc {

// The answer whose variant of the tables applies.
enum class ChannelAnswer : uint8_t { Status42, Measurements48, Information87, TechnologicalE4 };

// The text of a signal-type code. `satellite` is the record's satellite number for the rule
// that reads code 0x01 as "QZSS" above 32; for 0xE4 the caller has reduced the code to 0..7.
QString SignalName(uint8_t code, ChannelAnswer answer, int satellite, bool english);

// The text of a channel mode; the decimal value for a mode beyond the table in the 0x42 and 0x87
// grids, nothing (leave the cell) in the 0x48 grid.
std::optional<QString> ModeName(uint8_t mode, ChannelAnswer answer, bool english);

// The measurement and synchronisation states.
enum class ChannelStateField : uint8_t {
    Status42,       // u8 pseudorange state
    Pseudorange48,  // i16 flag
    Doppler48,      // i16 flag
    State87,        // i16, Russian texts only
    SyncE4,         // u8 synchronisation state
};
// The text of a state (the signed fields compared as i16); the decimal value beyond the table in
// the 0x42 grid, nothing (leave the cell) elsewhere.
std::optional<QString> StateName(int value, ChannelStateField field, bool english);

// The channel setting's signal list: the entry texts (the same in both languages) and the code
// each position sends; 0xFF switches the channel off.
struct SignalInput {
    const char* item;
    uint8_t code;
};
inline constexpr std::array<SignalInput, 25> kSignalInputs = {{
    {"GPS", 0x01},       {"GLN", 0x02},       {"GLN L2", 0x03},    {"SBAS", 0x04},
    {"GLN PC", 0x05},    {"GLN L2 PC", 0x06}, {"__OFF__", 0xFF},   {"Gal E1B", 0x08},
    {"Gal E1C", 0x18},   {"Gal E5a_I", 0x28}, {"Gal E5a_Q", 0x38}, {"Gal E5b_I", 0x48},
    {"Gal E5b_Q", 0x58}, {"T_GLN L3", 0xC1},  {"GLN L3P", 0x51},   {"GLN L3D", 0x41},
    {"T_GPS", 0x82},     {"T_GLN", 0x81},     {"T_GLN L2", 0xA1},  {"T_GPS L2", 0xA2},
    {"GPS L2C-M", 0x22}, {"GPS L2C-L", 0x32}, {"T_GPS L5", 0xC2},  {"GPS L5 I", 0x42},
    {"GPS L5 Q", 0x52},
}};

} // namespace zc
