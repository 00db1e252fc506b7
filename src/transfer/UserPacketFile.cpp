/*
 * Writes the text blocks that describe user packets and reads them back for three purposes:
 * listing them, building a request frame and decoding an answer. Listing and decoding go line by
 * line, while the frame builder goes word by word, so the line format written here has to suit
 * both. Field lines carry a row number and a type code, and the shared type table gives the code
 * its size and label. Nothing is kept between calls; the text pieces passed around point into the
 * caller's buffer, which must outlive them.
 */
#include "transfer/UserPacketFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "core/Float80.h"
#include "core/Wire.h"
#include "platform/Cp1251.h"

namespace zc {

namespace {

// The order is fixed: FieldTypeByCode finds a code at index code - 1. The third member is the size
// in bytes within a packet, and the largest, 10, is also the size of the scratch buffer in
// AppendField.
const std::array<UserPacketFieldType, 9> kTypes = {{
    {1, "INT8U", 1, ":  INT8U"},
    {2, "INT8S", 1, ":  INT8S"},
    {3, "INT16U", 2, ":  INT16U"},
    {4, "INT16S", 2, ":  INT16S"},
    {5, "INT32U", 4, ":  INT32U"},
    {6, "INT32S", 4, ":  INT32S"},
    {7, "FP32", 4, ":  FP32"},
    {8, "FP64", 8, ":  FP64"},
    {9, "FP80", 10, ":  FP80"},
}};

// A fixed set that does not depend on the locale, so no CP1251 byte above 127 is taken for a
// blank.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The file's text as the readers see it: up to its first zero byte.
std::string_view TextOf(std::string_view file) {
    const size_t nul = file.find('\0');
    return nul == std::string_view::npos ? file : file.substr(0, nul);
}

// A decimal number at the start of s as the C library reads one: leading blanks, an optional
// sign, digits; 0 when there are none. Held in 64 bits, saturating.
int64_t LeadingInteger(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && IsBlank(s[i]))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        negative = s[i++] == '-';
    uint64_t v = 0;
    bool saturated = false;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        const unsigned d = unsigned(s[i] - '0');
        // Tested by division before the multiplication, because v * 10 + d could wrap around
        // unnoticed. Once saturated, the loop only passes over the remaining digits.
        if (v > (std::numeric_limits<uint64_t>::max() - d) / 10)
            saturated = true;
        else
            v = v * 10 + d;
    }
    constexpr uint64_t maxPositive = uint64_t(std::numeric_limits<int64_t>::max());
    // The magnitude 9223372036854775808 also exceeds maxPositive, and the minimum returned for it
    // is its exact negative. The negation in the other branch therefore cannot overflow.
    if (negative)
        return saturated || v > maxPositive ? std::numeric_limits<int64_t>::min()
                                            : -static_cast<int64_t>(v);
    return saturated || v > maxPositive ? std::numeric_limits<int64_t>::max()
                                        : static_cast<int64_t>(v);
}

// The number after the first "=" (0 when there is none).
int64_t NumberAfterEquals(std::string_view s) {
    const size_t eq = s.find('=');
    return eq == std::string_view::npos ? 0 : LeadingInteger(s.substr(eq + 1));
}

// The first blank-delimited word of a line, at most 199 characters.
std::string_view FirstWord(std::string_view line) {
    size_t b = 0;
    while (b < line.size() && IsBlank(line[b]))
        ++b;
    size_t e = b;
    while (e < line.size() && !IsBlank(line[e]) && e - b < kUserLineChars)
        ++e;
    return line.substr(b, e - b);
}

// Compares five characters only, so "Query:" matches with its colon; a shorter text simply fails.
bool StartsWithQuery(std::string_view s) {
    return s.substr(0, 5) == "Query";
}

// The sender's walk: at each position the next word (blanks before it passed over), after
// which the position moves on by the word's length plus the two characters of a CR LF, from
// where it stood. The walk ends at the end of the text.
class WordWalk {
public:
    explicit WordWalk(std::string_view text) : text_(text) {}
    std::optional<std::string_view> Next() {
        if (pos_ >= text_.size())
            return std::nullopt;
        size_t b = pos_;
        while (b < text_.size() && IsBlank(text_[b]))
            ++b;
        if (b >= text_.size()) {
            pos_ = text_.size();
            return std::nullopt;
        }
        size_t e = b;
        while (e < text_.size() && !IsBlank(text_[e]) && e - b < kUserLineChars)
            ++e;
        const std::string_view word = text_.substr(b, e - b);
        // With "Query:" CR LF at position 0 the next position is 6 + 2 = 8, the start of the name.
        // After a lone LF it would land one character inside the next word, and a blank within a
        // name has the same effect; hence the CR LF endings and the one-word names.
        pos_ += word.size() + 2;
        return word;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

// Appends the bytes of one field line's value ("row:type=value") to the frame; false when the
// frame would pass its size.
bool AppendField(std::string_view word, std::vector<uint8_t>& frame) {
    const size_t colon = word.find(':');
    if (colon == std::string_view::npos)
        return true;
    // Clamped before the cast to int, so that a huge number cannot be narrowed into a valid code;
    // -1 and 100 both have no type. Such a line, like one without a colon, adds nothing and is no
    // error.
    const UserPacketFieldType* type = FieldTypeByCode(
        static_cast<int>(std::clamp<int64_t>(LeadingInteger(word.substr(colon + 1)), -1, 100)));
    if (!type)
        return true;
    // The 2 keeps room for the closing 0x10 0x03 that BuildUserRequest adds after the last field.
    if (frame.size() + type->size + 2 > kSendFrameSize)
        return false;
    const size_t eq = word.find('=', colon);
    // Copied into a std::string because strtof and its relatives need a terminating zero, which a
    // view does not have.
    const std::string value(eq == std::string_view::npos ? std::string_view()
                                                         : word.substr(eq + 1));
    std::array<uint8_t, 10> b{};
    // Signed and unsigned types share a branch because the cast keeps the low bytes: -2 is written
    // as 0xFE in one byte. A missing value counts as 0.
    const auto whole = static_cast<uint64_t>(LeadingInteger(value));
    switch (type->code) {
    case 1:
    case 2:
        wire::WriteU8(b.data(), static_cast<uint8_t>(whole));
        break;
    case 3:
    case 4:
        wire::WriteU16(b.data(), static_cast<uint16_t>(whole));
        break;
    case 5:
    case 6:
        wire::WriteU32(b.data(), static_cast<uint32_t>(whole));
        break;
    case 7:
        wire::WriteF32(b.data(), std::strtof(value.c_str(), nullptr));
        break;
    case 8:
        wire::WriteF64(b.data(), std::strtod(value.c_str(), nullptr));
        break;
    case 9:
        wire::WriteF80(b.data(), Float80FromLongDouble(std::strtold(value.c_str(), nullptr)));
        break;
    }
    frame.insert(frame.end(), b.begin(), b.begin() + static_cast<ptrdiff_t>(type->size));
    return true;
}

QString Printed(const char* format, auto value) {
    char buf[128];
    std::snprintf(buf, sizeof buf, format, value);
    return QString::fromLatin1(buf);
}

} // namespace

const UserPacketFieldType* FieldTypeByCode(int code) {
    return code >= 1 && code <= 9 ? &kTypes[size_t(code - 1)] : nullptr;
}

// The match is exact, including case. A null result makes the dialog skip the row.
const UserPacketFieldType* FieldTypeByName(const QString& name) {
    for (const UserPacketFieldType& t : kTypes)
        if (name == QLatin1String(t.name))
            return &t;
    return nullptr;
}

// 0x10 and 0x03 are also the bytes that frame a request. The dialog asks before saving and
// BuildUserRequest asks again, so an id edited by hand in the file is held to the same rule.
bool ImpossibleRequestId(uint8_t id) {
    return id == 0x03 || id == 0x10 || id == 0xFF;
}

// Empty lines stay in the result as empty entries. A last line without LF is kept too, but then a
// trailing CR is not removed.
std::vector<std::string_view> UserFileLines(std::string_view file) {
    std::vector<std::string_view> lines;
    const std::string_view text = TextOf(file);
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        const bool lf = end != std::string_view::npos;
        if (!lf)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (lf && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        pos = lf ? end + 1 : end;
        // A long line is split, not cut off: with the limit of 199, 450 characters become pieces
        // of 199, 199 and 52, and each counts as a line for the readers.
        while (line.size() > kUserLineChars) {
            lines.push_back(line.substr(0, kUserLineChars));
            line.remove_prefix(kUserLineChars);
        }
        lines.push_back(line);
    }
    return lines;
}

UserPacketList ReadPacketList(std::string_view file) {
    UserPacketList list;
    const auto lines = UserFileLines(file);
    // The index moves past the name and id lines inside the body, so a name that begins with
    // "Query" does not start another block.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!StartsWithQuery(lines[i]) || i + 1 >= lines.size())
            continue;
        list.names << FromCp1251(FirstWord(lines[++i]));
        // Reduced to one byte as in BuildUserRequest, so "ID=300" is listed as 44. A file that
        // ends right after a name leaves requestIds one shorter than names.
        if (i + 1 < lines.size())
            list.requestIds << QString::number(NumberAfterEquals(lines[++i]) & 0xFF);
    }
    return list;
}

// Searches for the first block with this name, then turns its words into a frame. Returning before
// the name is found leaves the result in its initial state, which the dialog tests as NotFound.
UserRequest BuildUserRequest(std::string_view file, std::string_view name) {
    UserRequest r;
    WordWalk walk(TextOf(file));
    for (;;) {
        const auto w = walk.Next();
        if (!w)
            return r;
        if (!StartsWithQuery(*w))
            continue;
        const auto n = walk.Next();
        if (!n)
            return r;
        if (*n == name)
            break;
    }
    // From here on every early return reports a damaged block. Only reaching the end of the
    // function turns the outcome to Ready and hands over the frame.
    r.outcome = UserRequest::Outcome::Bad;
    const auto idLine = walk.Next();
    if (!idLine)
        return r;
    const auto id = static_cast<uint8_t>(NumberAfterEquals(*idLine));
    if (ImpossibleRequestId(id))
        return r;
    // With id 26 and the single line "1:1=5" the finished frame is 10 1A 05 10 03 in hex.
    std::vector<uint8_t> frame = {0x10, id};
    for (;;) {
        const auto w = walk.Next();
        if (!w)
            return r;
        if (*w == "End")
            break;
        if (!AppendField(*w, frame))
            return r;
    }
    frame.insert(frame.end(), {0x10, 0x03});
    const auto tail = walk.Next();
    if (!tail)
        return r;
    // Counts the words after the answer's id up to and including "End_answer", so two field lines
    // give 3. A block with "No_answer" gives 0.
    int count = 0;
    if (*tail == "Answer:") {
        if (!walk.Next())
            return r;
        for (;;) {
            const auto w = walk.Next();
            if (!w)
                return r;
            ++count;
            if (*w == "End_answer")
                break;
        }
    } else if (*tail != "No_answer") {
        return r;
    }
    r.outcome = UserRequest::Outcome::Ready;
    r.frame = std::move(frame);
    r.answerLineCount = count;
    return r;
}

// p must point to at least as many bytes as the type's size; DecodeUserAnswer checks that before
// calling. An unknown code gives an empty text.
QString FormatUserValue(int code, const uint8_t* p) {
    switch (code) {
    case 1:
        return Printed("%u", unsigned(wire::ReadU8(p)));
    case 2:
        return Printed("%d", int(wire::ReadI8(p)));
    case 3:
        return Printed("%hu", wire::ReadU16(p));
    case 4:
        return Printed("%hd", wire::ReadI16(p));
    case 5:
        return Printed("%u", wire::ReadU32(p));
    case 6:
        return Printed("%d", wire::ReadI32(p));
    case 7: {
        const double v = wire::ReadF32(p);
        // Below 0.00001 nine decimals would leave few significant digits, so 0.000001234 is shown
        // as 1.234000000e-06. Zero takes this form as well.
        return Printed(std::fabs(v) < 0.00001 ? "%.9e" : "%12.9f", v);
    }
    case 8: {
        const double v = wire::ReadF64(p);
        return Printed(std::fabs(v) < 0.00001 ? "%.9le" : "%12.9lf", v);
    }
    case 9: {
        const long double v = Float80ToLongDouble(wire::ReadF80(p));
        return Printed(std::fabs(double(v)) < 0.00001 ? "%.9Le" : "%12.9Lf", v);
    }
    }
    return {};
}

// Lays the block's answer fields over the received bytes in file order. data must hold size bytes
// and starts at the first field; the id line of the answer is passed over without a comparison.
UserAnswer DecodeUserAnswer(std::string_view file, std::string_view name, const uint8_t* data,
                            size_t size) {
    UserAnswer a;
    const auto lines = UserFileLines(file);
    size_t cursor = 0;
    size_t i = 0;
    auto nextLine = [&]() -> std::optional<std::string_view> {
        if (i >= lines.size())
            return std::nullopt;
        return lines[i++];
    };
    while (auto line = nextLine()) {
        if (!StartsWithQuery(*line))
            continue;
        const auto nameLine = nextLine();
        if (!nameLine)
            break;
        if (FirstWord(*nameLine) != name)
            continue;
        a.found = true;
        std::optional<std::string_view> l;
        while ((l = nextLine()) && *l != "End") {
        }
        if (!l)
            break;
        const auto answer = nextLine();
        if (!answer)
            break;
        // The whole line must match, so "No_answer" ends up here too and marks the description as
        // bad.
        if (*answer != "Answer:") {
            a.bad = true;
            break;
        }
        if (!nextLine())
            break;
        while ((l = nextLine())) {
            const size_t colon = l->find(':');
            const int64_t row = LeadingInteger(*l);
            const int64_t code =
                colon == std::string_view::npos ? 0 : LeadingInteger(l->substr(colon + 1));
            const UserPacketFieldType* type =
                code >= 1 && code <= 9 ? FieldTypeByCode(int(code)) : nullptr;
            if (type) {
                UserAnswerCell c;
                c.row = static_cast<int>(std::clamp<int64_t>(row, std::numeric_limits<int>::min(),
                                                             std::numeric_limits<int>::max()));
                c.title = QString::number(row) + QLatin1String(type->label);
                // cursor is compared first so that size - cursor cannot wrap. It advances even
                // when data is short: with 3 bytes for an INT16U and an INT32U, the first gets its
                // value and the second, needing 4 bytes where 1 is left, gets a title only.
                if (cursor <= size && type->size <= size - cursor)
                    c.value = FormatUserValue(type->code, data + cursor);
                cursor += type->size;
                a.cells.push_back(std::move(c));
            }
            if (*l == "End_answer")
                break;
        }
    }
    return a;
}

// Ids are written in decimal, as LeadingInteger reads them: an id typed as 1A is stored as
// "ID=26".
QByteArray FormatUserPacketBlock(const UserPacketDefinition& d) {
    QStringList lines = {"Query:", d.name, "ID=" + QString::number(d.requestId)};
    lines << d.requestLines << "End";
    if (d.answer)
        lines << "Answer:"
              << "ID=" + QString::number(d.answerId) << d.answerLines << "End_answer";
    else
        lines << "No_answer";
    QByteArray out;
    // The last line gets its CR LF too, so the next block appended to the file starts on a line of
    // its own.
    for (const QString& l : lines)
        out += ToCp1251(l) + "\r\n";
    return out;
}

} // namespace zc
