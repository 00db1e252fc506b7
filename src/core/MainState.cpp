/*
 * Allocates the request buffers with their preset bytes, finds a buffer by its request id, and
 * supplies the standard id lists. One table of layouts drives both Allocate and ForId, so a new
 * BINR template needs its member and one table entry. Allocate has to run before a sender fills a
 * buffer, because until then the vectors are empty.
 */
#include "core/MainState.h"

namespace zc {

namespace {

// One request template: its size and the bytes preset at allocation (from byte 0).
struct TemplateLayout {
    // A pointer to member rather than an address lets one static table serve whichever
    // RequestTemplates object calls.
    std::vector<uint8_t> RequestTemplates::*member;
    uint8_t id;
    size_t size;
    std::vector<uint8_t> preset;
    // 0x10 0x03 written at this offset too (0 = none).
    size_t endAt;
};

const std::vector<TemplateLayout>& Layouts() {
    using R = RequestTemplates;
    // Each entry must keep its preset within its size, and endAt + 2 within it too, since Allocate
    // does not check. TemplateD1 has size 8 and endAt 6, so the end mark fills bytes 6 and 7
    // exactly. Offset 0 can stand for none because the frame's leading 0x10 is there.
    static const std::vector<TemplateLayout> layouts = {
        {&R::Template01, 0x01, 10, {0x10, 0x01}, 0},
        {&R::Template0B, 0x0B, 10, {0x10, 0x0B}, 0},
        {&R::Template0D, 0x0D, 9, {0x10, 0x0D}, 0},
        {&R::Template0E, 0x0E, 4, {0x10, 0x0E, 0x10, 0x03}, 0},
        {&R::Template11, 0x11, 5, {0x10, 0x11, 0x01, 0x10, 0x03}, 0},
        {&R::Template12, 0x12, 7, {0x10, 0x12}, 0},
        {&R::Template13, 0x13, 5, {0x10, 0x13}, 0},
        {&R::Template16, 0x16, 9, {0x10, 0x16}, 0},
        {&R::Template17, 0x17, 12, {0x10, 0x17}, 0},
        {&R::Template18, 0x18, 5, {0x10, 0x18}, 0},
        {&R::Template19, 0x19, 134, {0x10, 0x19}, 0},
        {&R::Template1B, 0x1B, 4, {0x10, 0x1B, 0x10, 0x03}, 0},
        {&R::Template1E, 0x1E, 4, {0x10, 0x1E, 0x10, 0x03}, 0},
        {&R::Template1F, 0x1F, 5, {0x10, 0x1F}, 0},
        {&R::Template20, 0x20, 64, {0x10, 0x20}, 0},
        {&R::Template21, 0x21, 5, {0x10, 0x21}, 3},
        {&R::Template22, 0x22, 5, {0x10, 0x22}, 0},
        {&R::Template23, 0x23, 6, {0x10, 0x23}, 0},
        {&R::Template24, 0x24, 5, {0x10, 0x24}, 0},
        {&R::Template25, 0x25, 5, {0x10, 0x25}, 3},
        {&R::Template26, 0x26, 4, {0x10, 0x26, 0x10, 0x03}, 0},
        {&R::Template27, 0x27, 5, {0x10, 0x27}, 3},
        {&R::Template2A, 0x2A, 5, {0x10, 0x2A}, 0},
        {&R::Template2B, 0x2B, 5, {0x10, 0x2B}, 0},
        {&R::Template32, 0x32, 68, {0x10, 0x32}, 0},
        {&R::Template37, 0x37, 5, {0x10, 0x37}, 0},
        {&R::Template38, 0x38, 5, {0x10, 0x38}, 0},
        {&R::Template39, 0x39, 5, {0x10, 0x39}, 0},
        {&R::TemplateA0, 0xA0, 100, {0x10, 0xA0}, 0},
        {&R::TemplateA2, 0xA2, 47, {0x10, 0xA2}, 0},
        {&R::TemplateB1, 0xB1, 39, {0x10, 0xB1}, 0},
        {&R::TemplateB2, 0xB2, 6, {0x10, 0xB2}, 0},
        {&R::TemplateB4, 0xB4, 8, {0x10, 0xB4}, 3},
        {&R::TemplateD0, 0xD0, 26, {0x10, 0xD0}, 0},
        {&R::TemplateD1, 0xD1, 8, {0x10, 0xD1}, 6},
        {&R::TemplateD3, 0xD3, 5, {0x10, 0xD3}, 0},
        {&R::TemplateD4, 0xD4, 5, {0x10, 0xD4}, 0},
        {&R::TemplateD6, 0xD6, 5, {0x10, 0xD6}, 3},
        {&R::TemplateD7, 0xD7, 50, {0x10, 0xD7}, 0},
        {&R::TemplateD8, 0xD8, 100, {0x10, 0xD8}, 0},
        {&R::TemplateDA, 0xDA, 50, {0x10, 0xDA}, 0},
        {&R::TemplateDB, 0xDB, 5, {0x10, 0xDB}, 0},
        {&R::TemplateDD, 0xDD, 50, {0x10, 0xDD}, 0},
    };
    return layouts;
}

struct SentenceLayout {
    std::vector<char> RequestTemplates::*member;
    size_t size;
    const char* head;  // exactly 7 characters, or empty
};

}  // namespace

void RequestTemplates::Allocate() {
    // Bytes that no sender has written yet are zero here, never left undefined.
    for (const TemplateLayout& t : Layouts()) {
        std::vector<uint8_t>& buf = this->*t.member;
        // Assigning also clears old contents, so a second call discards everything that senders
        // have written into the templates.
        buf.assign(t.size, 0);
        std::copy(t.preset.begin(), t.preset.end(), buf.begin());
        if (t.endAt) {
            buf[t.endAt] = 0x10;
            buf[t.endAt + 1] = 0x03;
        }
    }
    using R = RequestTemplates;
    static const SentenceLayout sentences[] = {
        {&R::NmeaTemplatePORZA, 25, "$PORZA,"}, {&R::NmeaTemplatePORZC, 100, "$PORZC,"},
        {&R::NmeaTemplatePKON1, 100, "$PKON1,"}, {&R::NmeaTemplateGPGPQ, 100, "$GPGPQ,"},
        {&R::NmeaTemplateAny, 100, ""},          {&R::NmeaTemplatePORZP, 100, "$PORZP,"},
        {&R::NmeaTemplateGPMSK, 100, "$GPMSK,"},
    };
    for (const SentenceLayout& s : sentences) {
        std::vector<char>& buf = this->*s.member;
        buf.assign(s.size, 0);
        // The copy stops at the head's terminating zero, so an empty head copies nothing and the
        // buffer stays all zero.
        for (size_t i = 0; s.head[i]; ++i) buf[i] = s.head[i];
    }
    TemplatesAllocated = 1;
}

// Null means that the table has no such id, as with 0x35. A known id before Allocate gives a valid
// pointer to an empty vector, so a caller has to check the size as well. The pointer refers into
// this object and must not outlive it.
std::vector<uint8_t>* RequestTemplates::ForId(uint8_t id) {
    for (const TemplateLayout& t : Layouts())
        if (t.id == id) return &(this->*t.member);
    return nullptr;
}

// HexDigits must have its size before a sentence is closed, because CloseNmeaSentence indexes its
// first two characters directly.
void SharedData::AllocateScratch() {
    LatLonText.assign(20, 0);
    VersionText1.assign(21, 0);
    VersionText2.assign(21, 0);
    HexDigits.assign(16, 0);
}

// The list is not sorted and does not mirror the template table: "35" is listed without a
// template, while 0x19 has a template and is not listed.
QStringList StandardRequestIds() {
    return {"01", "0B", "0D", "0E", "11", "12", "13", "17", "18", "1B", "20",
            "21", "22", "23", "24", "25", "26", "27", "2A", "2B", "32", "37",
            "38", "39", "B1", "B2", "B4", "D4", "D7", "F0", "16", "D6", "A0",
            "D0", "D1", "D3", "35", "30", "31", "1C", "1D", "0F", "DA", "DB"};
}

// This list is unsorted too, so it needs a linear search. Every call builds a new list that the
// caller may change freely.
QStringList StandardResponseIds() {
    return {"40", "41", "42", "43", "46", "47", "48", "49", "4A", "4B", "4C", "50", "51", "52",
            "53", "54", "60", "70", "84", "85", "87", "88", "89", "9A", "C1", "C2", "E4", "E7",
            "F1", "56", "A1", "C4", "E3", "E6", "93", "44", "61", "73", "55", "EA", "EB"};
}

}  // namespace zc
