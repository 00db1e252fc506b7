// The text of the transfer record files: printf conversions of any length and the few scanf
// steps their readers need, and the one reading loop of a record file. A file is a run of
// records, each a head line ("GPS: id=n" or "GLONASS: id=n") and "label=value" lines; the reader
// never compares a label: per record it takes a head word of up to three characters, skips past
// the next "=" and reads the id, and the record's own reader takes its values, each after the
// next "=". A head other than "GPS" or "GLO" stores nothing, and its "=" and number are read past.
#pragma once

#include <QByteArray>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <type_traits>

namespace zc {

// A printf conversion into a text of any length (a Float80 "%.6Lf" may have thousands of digits).
std::string Format(const char* format, ...);

// A reader over the file's bytes with the few scanf steps the format needs. Each step returns
// false where the scanf conversion would fail.
class Scanner {
public:
    explicit Scanner(const QByteArray& b) : s_(b.constData()), n_(size_t(b.size())) {}

    bool AtEnd() const { return i_ >= n_; }
    void SkipSpace() {
        while (i_ < n_ && std::isspace(static_cast<unsigned char>(s_[i_])))
            ++i_;
    }
    // "%3s": up to three non-blank characters after any white space.
    bool Head(std::string& head) {
        SkipSpace();
        head.clear();
        while (i_ < n_ && head.size() < 3 && !std::isspace(static_cast<unsigned char>(s_[i_])))
            head.push_back(s_[i_++]);
        return !head.empty();
    }
    // "%*[^=]" and "%*c": past the next "=".
    bool PastEquals() {
        while (i_ < n_ && s_[i_] != '=')
            ++i_;
        if (i_ >= n_)
            return false;
        ++i_;
        return true;
    }
    // "%d\n" and "%u\n": a decimal integer (its low 32 bits), then any white space.
    bool Integer(int64_t& v) {
        SkipSpace();
        size_t j = i_;
        bool negative = false;
        if (j < n_ && (s_[j] == '+' || s_[j] == '-'))
            negative = s_[j++] == '-';
        const size_t digits = j;
        uint64_t m = 0;
        while (j < n_ && std::isdigit(static_cast<unsigned char>(s_[j])))
            m = m * 10 + uint64_t(s_[j++] - '0');
        if (j == digits)
            return false;
        i_ = j;
        v = int64_t(negative ? 0 - m : m);
        SkipSpace();
        return true;
    }
    // "%f\n", "%lf\n", "%Lf\n": a decimal floating value, then any white space.
    template <class T> bool Real(T& v) {
        SkipSpace();
        // The value ends before the first blank or "="; strto* needs its text terminated.
        size_t j = i_;
        while (j < n_ && s_[j] != '=' && !std::isspace(static_cast<unsigned char>(s_[j])))
            ++j;
        const std::string text(s_ + i_, j - i_);
        char* end = nullptr;
        if constexpr (std::is_same_v<T, float>)
            v = std::strtof(text.c_str(), &end);
        else if constexpr (std::is_same_v<T, double>)
            v = std::strtod(text.c_str(), &end);
        else
            v = std::strtold(text.c_str(), &end);
        if (end == text.c_str())
            return false;
        i_ += size_t(end - text.c_str());
        SkipSpace();
        return true;
    }
    template <class T> bool Field(T& v) { return PastEquals() && Real(v); }
    template <class T> bool IntegerField(T& v) {
        int64_t x = 0;
        if (!PastEquals() || !Integer(x))
            return false;
        v = static_cast<T>(x); // the low bits of the field's width
        return true;
    }

private:
    const char* s_;
    size_t n_;
    size_t i_ = 0;
};

// The file's records in order: `gps` or `glonass` reads the fields of a record with that id and
// returns false when a value is no number or the file ends first. False for a damaged file.
using RecordReader = std::function<bool(Scanner& in, int64_t id)>;
bool ScanRecordFile(const QByteArray& bytes, const RecordReader& gps, const RecordReader& glonass);

} // namespace zc
