/*
 * Answers command sentences by matching the address and the number of fields, storing the values
 * where the command sets something, and building the reply from the stored state. A query that
 * follows a set therefore sees the new values. The per-tick channel sentences and the status byte
 * only read that state.
 */
#include "sim/CorrectionReceiver.h"

#include "sim/Nmea.h"

namespace zc::sim {

namespace {

// An empty field still gets its comma, so later fields keep their positions.
template <size_t N>
std::string joined(const std::string& address, const std::array<std::string, N>& fields) {
    std::string body = address;
    for (const std::string& f : fields)
        body += "," + f;
    return nmeaSentence(body);
}

// There is no bounds check: the caller must first make sure that fields holds at least from + N
// entries.
template <size_t N>
void take(std::array<std::string, N>& to, const std::vector<std::string>& fields, size_t from) {
    for (size_t k = 0; k < N; ++k)
        to[k] = fields[from + k];
}

} // namespace

std::vector<std::string> correctionAnswers(CorrectionReceiver& c, const std::string& body) {
    // Without a comma, find returns npos and the whole body becomes the address.
    const std::string address = body.substr(0, body.find(','));
    const std::vector<std::string> fields = nmeaFields(body);
    if (address == "PORZC" && fields.size() == c.criteria.size()) {
        take(c.criteria, fields, 0);
        return {joined("PORZC", c.criteria)};
    }
    if (address == "PORZP" && !fields.empty()) {
        // The optional second field is accepted but neither stored nor echoed.
        if (fields[0] == "T" && (fields.size() == 1 || fields.size() == 2)) {
            const std::array<std::string, 5> test{"T", c.testResult, c.versions[0], c.versions[1],
                                                  c.versions[2]};
            std::array<std::string, 5> sync{"S"};
            for (size_t k = 0; k < c.synchronisation.size(); ++k)
                sync[k + 1] = c.synchronisation[k];
            return {joined("PORZP", test), joined("PORZP", sync)};
        }
        // The count includes the leading "M", so five values need six fields; take then starts at
        // index 1 to skip the letter.
        if (fields[0] == "M" && fields.size() == 1 + c.mode.size()) {
            take(c.mode, fields, 1);
            std::array<std::string, 6> answer{"M"};
            for (size_t k = 0; k < c.mode.size(); ++k)
                answer[k + 1] = c.mode[k];
            return {joined("PORZP", answer)};
        }
        return {};
    }
    // Any two-character talker is accepted, though the answer always uses GP. The size test comes
    // first because compare throws when its start lies past the end.
    if (address.size() == 5 && address.compare(2, 3, "MSK") == 0 &&
        fields.size() == c.beacon.size()) {
        take(c.beacon, fields, 0);
        return {joined("GPMSK", c.beacon)};
    }
    return {};
}

// With no channels, as by default, a tick yields no sentences.
std::vector<std::string> beaconStatusSentences(const CorrectionReceiver& c) {
    std::vector<std::string> out;
    for (const BeaconChannel& ch : c.channels)
        out.push_back(nmeaSentence("GPMSS," + std::to_string(ch.strength) + "," +
                                   std::to_string(ch.snr) + "," + ch.frequency + "," +
                                   std::to_string(ch.bitRate) + "," + std::to_string(ch.channel)));
    return out;
}

// The request data is ignored, so the result always holds a value.
std::optional<std::vector<uint8_t>> pkiRequest(const CorrectionReceiver& c,
                                               const std::vector<uint8_t>&) {
    return std::vector<uint8_t>{c.pkiStatus};
}

} // namespace zc::sim
