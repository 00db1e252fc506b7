// The main window's state, grouped by owner. Each struct is written by the one module named on it;
// the others read it. Every member starts at zero unless it says otherwise.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

#include "core/Float80.h"

namespace zc {

// Link settings: written by the settings file reader, the settings dialog, the baud search and a
// confirmed port change.
struct LinkSettings {
    QString PortName;
    int32_t BaudRate = 0;  // -1 = automatic baud search
    int32_t Parity = 0;    // 0 none, 1 odd
    int32_t Protocol = 0;  // 1 BINR, 0 NMEA
    uint8_t CrcSetting = 0;
    uint8_t ParityOff = 0;
};

constexpr int kReceiveChunkSize = 16384;
constexpr int kPacketBufferSize = 16384;
constexpr int kNmeaLineSize = 16384;
constexpr int kSendBufferSize = 8192;

// Receive state: written by the receive dispatcher, the BINR framer and the NMEA assembler.
struct ReceiveState {
    std::array<uint8_t, kReceiveChunkSize> ReceiveChunk{};
    std::array<uint8_t, kPacketBufferSize> PacketBuffer{};
    int32_t PacketLength = 0;
    int32_t ChunkLength = 0;  // 0 ends the framer's pass over the chunk
    int32_t ChunkIndex = 0;
    int32_t DleRun = 0;
    uint8_t InPacket = 0;
    uint8_t CrcMode = 0;  // every frame on the link carries the CRC block
    uint16_t CrcRunning = 0;
    uint16_t CrcCaptured = 0;
    uint16_t CrcReceived = 0;
    // Progress through the CRC block after 0x10 0xFF (0 = not in the block). The block is
    // taken whether or not the sender doubled a 0x10 in it.
    int32_t CrcTail = 0;
    std::array<char, kNmeaLineSize> NmeaLine{};
    int32_t NmeaLineLength = 0;
    uint8_t NmeaAssembling = 0;
    uint8_t NmeaCrSeen = 0;
};

// Request templates: one unstuffed frame buffer per BINR request id; empty (the null of the
// original) until the first Start allocates them.
struct RequestTemplates {
    std::vector<uint8_t> Template01, Template0B, Template0D, Template0E, Template11, Template12,
        Template13, Template16, Template17, Template18, Template19, Template1B, Template1E,
        Template1F, Template20, Template21, Template22, Template23, Template24, Template25,
        Template26, Template27, Template2A, Template2B, Template32, Template37, Template38,
        Template39, TemplateA0, TemplateA2, TemplateB1, TemplateB2, TemplateB4, TemplateD0,
        TemplateD1, TemplateD3, TemplateD4, TemplateD6, TemplateD7, TemplateD8, TemplateDA,
        TemplateDB, TemplateDD;
    // NMEA sentence buffers; the first 7 characters hold the head.
    std::vector<char> NmeaTemplatePORZA, NmeaTemplatePORZC, NmeaTemplatePKON1, NmeaTemplateGPGPQ,
        NmeaTemplateAny, NmeaTemplatePORZP, NmeaTemplateGPMSK;
    uint8_t TemplatesAllocated = 0;

    // Allocates every buffer with its size and preset bytes (the link's first Start).
    void Allocate();
    // The template of a request id, or null when the id has none.
    std::vector<uint8_t>* ForId(uint8_t id);
};

// Send side: the stuffed frame that SendBinrPacket builds.
struct SendState {
    std::vector<uint8_t> SendBuffer;  // grows as needed; never bounds a long user packet
};

// Connection and worker state (link start and stop, baud search, connection workers).
struct ConnectionState {
    uint8_t StartupQueriesDone = 0;
    uint8_t StopRequested = 0;
    uint8_t AutoBaudRunning = 0;
    int32_t AutoBaudStep = 0;
    uint8_t ServiceGroupShown = 0;
    uint32_t Generation = 0;  // bumped by every Start; workers of older generations do nothing
};

// Scratch and data areas shared by the decoder, the conversions and the dialogs.
struct SharedData {
    Float80 GpsTimeOfWeek;
    int16_t GpsWeek = 0;
    int32_t CalHour = 0, CalMinute = 0, CalSecond = 0;
    uint8_t CalDay = 0, CalMonth = 0;
    uint16_t CalYear = 0;
    std::vector<char> LatLonText;    // 20 bytes once allocated
    std::vector<char> HexDigits;     // 16 bytes once allocated
    std::vector<char> VersionText1;  // 21 bytes once allocated
    std::vector<char> VersionText2;  // 21 bytes once allocated
    uint8_t ChannelCount = 0;
    uint32_t EquipmentNumber = 0;
    std::array<std::array<float, 8>, 22> DelayTable{};
    int32_t CalibrationCycle = 0;
    QString ScratchText;

    void AllocateScratch();
};

// Language, mode and list state.
struct ModeState {
    QStringList RequestIds;
    QStringList ResponseIds;
    int32_t LanguageEnglish = 0;
    uint8_t IniLanguageEnglish = 0;
    uint8_t ServiceMode = 0;
    uint8_t RestrictedMode = 0;
    uint8_t FormsCreated = 0;
    QString StartDirectory;
    uint8_t LogPaused = 0;
    QStringList LogPauseBuffer;
    double DisplayScale = 1.0;
};

// The 44 standard request ids and the 41 standard response ids, as two-digit upper-case hex texts.
QStringList StandardRequestIds();
QStringList StandardResponseIds();

}  // namespace zc
