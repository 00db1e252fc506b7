#include "transfer/AlmanacFile.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Cp1251.h"

namespace zc {

namespace {

// The GLONASS field labels: the file's (Russian) and the memo's English ones, lines 2..12.
struct GlonassLabel {
    const char* russian;
    const char* english;
};
const GlonassLabel kGlonassLabels[11] = {
    {"здоровье", "Health"},
    {"номер литера", "Carrier Number"},
    {"уход шкалы времени спутника", "Coarse Value SV Time Correction to GLONASS Time"},
    {"долгота первого внутри суток восходящего узла",
     "Longitude of the first (within the NA-day) Ascending Node"},
    {"наклонение орбиты", "Orbit Inclination"},
    {"эксцентриситет", "Eccentricity"},
    {"аргумент перигея орбиты спутника", "Argument of Perigee"},
    {"время прохождения восходящего узла орбиты",
     "Time of the first Ascending Node passage within NA-day"},
    {"драконический период", "Correction to Mean Value of Draconian Period"},
    {"скорость изменения драконического периода", "Rate of Change of Draconian period"},
    {"номер дня", "Day Number (NA)"},
};

// The GPS field labels of lines 2..14, the same in the file and the memo.
const char* const kGpsLabels[13] = {
    "health",
    "eccentricity",
    "corr. to inclination",
    "rate of right ascention",
    "square root of semi-major axis",
    "right ascention parameter",
    "argument of perigee",
    "mean anomaly",
    "Af0m",
    "Af1",
    "Af0l",
    "week almanac",
    "time of week almanac",
};

// A printf conversion into a text of any length (a Float80 "%.6Lf" may have thousands of digits).
std::string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string out(n > 0 ? size_t(n) : 0, '\0');
    if (n > 0)
        std::vsnprintf(out.data(), out.size() + 1, format, again);
    va_end(again);
    return out;
}

// The value texts of a record's field lines, in line order; `file` picks the file's formats.
std::vector<std::string> GpsValues(const GpsAlmanacRecord& r, bool file) {
    const char* f6 = file ? "%.6f" : "%e";
    return {
        Format("%d", r.Health),
        Format(f6, double(r.Eccentricity)),
        Format(f6, double(r.InclinationCorrection)),
        Format("%e", double(r.RightAscensionRate)),
        Format(file ? "%.3lf" : "%le", r.SqrtSemiMajorAxis),
        Format(f6, double(r.RightAscension)),
        Format(f6, double(r.ArgumentOfPerigee)),
        Format(f6, double(r.MeanAnomaly)),
        Format("%e", double(r.Af0m)),
        Format("%e", double(r.Af1)),
        Format("%e", double(r.Af0l)),
        Format("%d", int(r.Week)),
        Format(file ? "%.6Lf" : "%Le", r.TimeOfWeek.Value()),
    };
}

std::vector<std::string> GlonassValues(const GlonassAlmanacRecord& r, bool file) {
    const char* f6 = file ? "%.6f" : "%e";
    return {
        Format(file ? "%u" : "%d", unsigned(r.Health)),
        Format("%u", unsigned(r.CarrierNumber)),
        Format(f6, double(r.TimeCorrection)),
        Format(f6, double(r.AscendingNodeLongitude)),
        Format(f6, double(r.InclinationCorrection)),
        Format(f6, double(r.Eccentricity)),
        Format(f6, double(r.ArgumentOfPerigee)),
        Format(f6, double(r.AscendingNodeTime)),
        Format(file ? "%.6lf" : "%le", r.DraconianPeriodCorrection),
        Format(f6, double(r.DraconianPeriodRate)),
        Format(file ? "%u" : "%d", unsigned(r.DayNumber)),
    };
}

constexpr char kIndent[] = "     ";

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

bool ReadGpsFields(Scanner& in, GpsAlmanacRecord& r) {
    long double tow = 0;
    const bool ok = in.IntegerField(r.Health) && in.Field(r.Eccentricity) &&
                    in.Field(r.InclinationCorrection) && in.Field(r.RightAscensionRate) &&
                    in.Field(r.SqrtSemiMajorAxis) && in.Field(r.RightAscension) &&
                    in.Field(r.ArgumentOfPerigee) && in.Field(r.MeanAnomaly) &&
                    in.Field(r.Af0m) && in.Field(r.Af1) && in.Field(r.Af0l) &&
                    in.IntegerField(r.Week) && in.Field(tow);
    r.TimeOfWeek = Float80FromLongDouble(tow);
    return ok;
}

bool ReadGlonassFields(Scanner& in, GlonassAlmanacRecord& r) {
    return in.IntegerField(r.Health) && in.IntegerField(r.CarrierNumber) &&
           in.Field(r.TimeCorrection) && in.Field(r.AscendingNodeLongitude) &&
           in.Field(r.InclinationCorrection) && in.Field(r.Eccentricity) &&
           in.Field(r.ArgumentOfPerigee) && in.Field(r.AscendingNodeTime) &&
           in.Field(r.DraconianPeriodCorrection) && in.Field(r.DraconianPeriodRate) &&
           in.IntegerField(r.DayNumber);
}

} // namespace

QByteArray WriteAlmanacFile(const AlmanacTables& tables) {
    std::string out;
    for (const GpsAlmanacRecord& r : tables.Gps) {
        if (r.Number == 0)
            continue;
        out += Format("GPS: id=%d\r\n", r.Number);
        const auto values = GpsValues(r, true);
        for (size_t i = 0; i < values.size(); ++i)
            out += std::string(kIndent) + kGpsLabels[i] + "=" + values[i] + "\r\n";
    }
    for (const GlonassAlmanacRecord& r : tables.Glonass) {
        if (r.Number == 0)
            continue;
        out += Format("GLONASS: id=%u\r\n", unsigned(r.Number));
        const auto values = GlonassValues(r, true);
        for (size_t i = 0; i < values.size(); ++i) {
            const QByteArray label = ToCp1251(QString::fromUtf8(kGlonassLabels[i].russian));
            out += std::string(kIndent) + label.toStdString() + "=" + values[i] + "\r\n";
        }
    }
    return QByteArray::fromStdString(out);
}

std::optional<AlmanacTables> ReadAlmanacFile(const QByteArray& bytes) {
    AlmanacTables t;
    Scanner in(bytes);
    std::string head;
    for (;;) {
        in.SkipSpace();
        if (in.AtEnd())
            break;
        in.Head(head);
        // Words of other heads are read past as the format reads them, one "=" and number
        // each; only a GPS or GLONASS record can be cut short or hold a bad value.
        const bool record = head == "GPS" || head == "GLO";
        int64_t id = 0;
        if (!in.PastEquals()) {
            if (record)
                return std::nullopt;
            break;
        }
        if (!in.Integer(id)) {
            if (record)
                return std::nullopt;
            continue;
        }
        if (head == "GPS") {
            GpsAlmanacRecord r;
            r.System = kSystemGps;
            r.Number = uint8_t(id);
            r.Spare = uint8_t(id);
            if (!ReadGpsFields(in, r))
                return std::nullopt;
            if (GpsAlmanacRecord* slot = t.GpsSlot(int(id)))
                *slot = r;
        } else if (head == "GLO") {
            GlonassAlmanacRecord r;
            r.System = kSystemGlonass;
            r.Number = uint8_t(id);
            if (!ReadGlonassFields(in, r))
                return std::nullopt;
            if (GlonassAlmanacRecord* slot = t.GlonassSlot(int(id)))
                *slot = r;
        }
    }
    return t;
}

QStringList AlmanacMemoLines(const GpsAlmanacRecord& r) {
    QStringList lines{QString::fromLatin1(Format("GPS: id=%d", r.Number).c_str())};
    const auto values = GpsValues(r, false);
    for (size_t i = 0; i < values.size(); ++i)
        lines << QString::fromLatin1((std::string(kIndent) + kGpsLabels[i] + "=" + values[i]).c_str());
    return lines;
}

QStringList AlmanacMemoLines(const GlonassAlmanacRecord& r, bool english) {
    QStringList lines{QString::fromLatin1(Format("GLONASS: id=%d", r.Number).c_str())};
    const auto values = GlonassValues(r, false);
    for (size_t i = 0; i < values.size(); ++i) {
        const char* label = english ? kGlonassLabels[i].english : kGlonassLabels[i].russian;
        lines << QString::fromLatin1(kIndent) + QString::fromUtf8(label) + "=" +
                     QString::fromLatin1(values[i].c_str());
    }
    return lines;
}

} // namespace zc
