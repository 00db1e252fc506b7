// The user packet file ("userpack.cfg"): blocks of text lines, one per packet the operator
// defined, each block
//
//     Query:            the block's start
//     <name>            one word
//     ID=<decimal>      the request id
//     <row>:<type>=<v>  one line per request field (type codes below)
//     End
//     No_answer         or: Answer:, ID=<decimal>, one <row>:<type> line per answer field,
//                       End_answer
//
// with CR LF line ends, in code page 1251. Its three readers are plain functions over the
// file's bytes, so they can be tested and fuzzed without a window:
//   - ReadPacketList: the names and request ids for the dialog's list, line by line;
//   - BuildUserRequest: the request frame of one name, word by word, as the sender walks it;
//   - DecodeUserAnswer: an answer's data bytes by the answer lines of one name, line by line.
// Lines are taken at most 199 characters at a time and words at most 199 characters: a longer
// one is read in pieces, never past a buffer.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace zc {

struct UserPacketFieldType {
    int code;          // what the file holds
    const char* name;  // what the operator types
    size_t size;       // bytes in the request and in the answer
    const char* label; // the answer row's label after its row number
};

// Codes 1..9; null for any other code.
const UserPacketFieldType* FieldTypeByCode(int code);
// Exactly one of the nine names (letter case included); null otherwise.
const UserPacketFieldType* FieldTypeByName(const QString& name);

inline constexpr size_t kUserLineChars = 199;
inline constexpr size_t kUserFileLimit = 4096; // what the sender reads
inline constexpr size_t kSendFrameSize = 2048; // the request frame, 10 id ... 10 03 included

// The lines of the file as the line readers take them: split at LF with a CR before it dropped;
// a line of more than 199 characters comes in pieces of 199.
std::vector<std::string_view> UserFileLines(std::string_view file);

// The list of the file's definitions: for each line starting "Query", the first word of the
// next line, and the low byte of the number after "=" on the line after that, in decimal.
struct UserPacketList {
    QStringList names;
    QStringList requestIds;
};
UserPacketList ReadPacketList(std::string_view file);

// The request of the block named `name` (cp1251 bytes): the unstuffed frame 10 id fields 10 03
// and the answer lines counted up to "End_answer" (0 for "No_answer").
struct UserRequest {
    enum class Outcome { NotFound, Bad, Ready };
    Outcome outcome = Outcome::NotFound;
    std::vector<uint8_t> frame;
    int answerLineCount = 0;
};
// A block is bad when it ends neither with "No_answer" nor with an answer part, when the text
// ends inside it, when its frame would pass kSendFrameSize, or when its id cannot follow the
// frame's leading 0x10 (0x03, 0x10, 0xFF).
UserRequest BuildUserRequest(std::string_view file, std::string_view name);

// True for the ids that cannot follow a frame's leading 0x10: 0x03 ends the frame, 0x10 reads
// as stuffing, 0xFF marks the CRC block.
bool ImpossibleRequestId(uint8_t id);

// One answer field as the answer window shows it: row r gets "r" + the type's label in column
// 0 and the value in column 1 (empty when the field does not lie wholly within the data).
struct UserAnswerCell {
    int row = 0;
    QString title;
    QString value;
};
struct UserAnswer {
    bool found = false; // a block of the name was decoded
    bool bad = false;   // a block of the name has no "Answer:" after its "End"
    std::vector<UserAnswerCell> cells;
};
// Decodes `data` by the answer lines of every block named `name` (cp1251 bytes), in file order,
// the data cursor going on from block to block; stops at the first bad block.
UserAnswer DecodeUserAnswer(std::string_view file, std::string_view name, const uint8_t* data,
                            size_t size);
// The value text of a field of that type code from its bytes (which must be there).
QString FormatUserValue(int code, const uint8_t* bytes);

// A definition as the editor has checked it, written as one block.
struct UserPacketDefinition {
    QString name;
    uint8_t requestId = 0;
    QStringList requestLines; // "row:type=value"
    bool answer = false;
    uint8_t answerId = 0;
    QStringList answerLines; // "row:type"
};
QByteArray FormatUserPacketBlock(const UserPacketDefinition& d);

} // namespace zc
