/*
 * Turns almanac tables into file text and back, and single records into memo lines. GpsValues and
 * GlonassValues render a record's fields for both outputs, differing only in number formats. The
 * order of those values is shared by hand with the label arrays, matched by index, and with
 * ReadGpsFields and ReadGlonassFields, matched by position. A field added or moved in one place
 * must change in all of them.
 */
#include "transfer/AlmanacFile.h"

#include <string>

#include "platform/Cp1251.h"
#include "transfer/RecordText.h"

namespace zc {

namespace {

// The GLONASS field labels: the file's (Russian) and the memo's English ones, lines 2..12.
struct GlonassLabel {
    const char* russian;
    const char* english;
};
// Entry i labels value i of GlonassValues, so both need the same eleven places; the writer and the
// memo index this array by the number of values without a bounds check.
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

// The value texts of a record's field lines, in line order; `file` picks the file's formats.
std::vector<std::string> GpsValues(const GpsAlmanacRecord& r, bool file) {
    // Fixed point with six decimals in the file, exponent form in the memo: an eccentricity of
    // 0.015625 becomes 0.015625 in the file and 1.562500e-02 in the memo. The rate of right
    // ascension, Af0m, Af1 and Af0l use the exponent form in both.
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

// The && chain reads strictly left to right and stops at the first field that fails, so its order
// must be the line order GpsValues writes; labels are not there to catch a swap.
bool ReadGpsFields(Scanner& in, GpsAlmanacRecord& r) {
    // The time of week is scanned as a long double and then converted, because the record holds it
    // as a Float80.
    long double tow = 0;
    const bool ok = in.IntegerField(r.Health) && in.Field(r.Eccentricity) &&
                    in.Field(r.InclinationCorrection) && in.Field(r.RightAscensionRate) &&
                    in.Field(r.SqrtSemiMajorAxis) && in.Field(r.RightAscension) &&
                    in.Field(r.ArgumentOfPerigee) && in.Field(r.MeanAnomaly) &&
                    in.Field(r.Af0m) && in.Field(r.Af1) && in.Field(r.Af0l) &&
                    in.IntegerField(r.Week) && in.Field(tow);
    // Also runs after a failed read, which does no harm since the caller drops the record on
    // false.
    r.TimeOfWeek = Float80FromLongDouble(tow);
    return ok;
}

bool ReadGlonassFields(Scanner& in, GlonassAlmanacRecord& r) {
    // Same left-to-right rule as for GPS, here following GlonassValues: the carrier number comes
    // second and the day number last.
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
        // Number 0 marks an empty slot, which leaves no trace in the file.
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
            // The label literals are UTF-8 in the program, while the file carries them in code
            // page 1251, so they are converted before being joined to the byte string.
            const QByteArray label = ToCp1251(QString::fromUtf8(kGlonassLabels[i].russian));
            out += std::string(kIndent) + label.toStdString() + "=" + values[i] + "\r\n";
        }
    }
    return QByteArray::fromStdString(out);
}

std::optional<AlmanacTables> ReadAlmanacFile(const QByteArray& bytes) {
    AlmanacTables t;
    // The scanner calls the first function for a GPS head and the second for a GLONASS one, each
    // with the id from the head line; false from either marks the record as unreadable.
    const bool whole = ScanRecordFile(
        bytes,
        [&t](Scanner& in, int64_t id) {
            GpsAlmanacRecord r;
            // The file has no line for System or Spare, so both are rebuilt here, System from the
            // kind of head and Spare from the id.
            r.System = kSystemGps;
            r.Number = uint8_t(id);
            r.Spare = uint8_t(id);
            if (!ReadGpsFields(in, r))
                return false;
            // The slot is looked up only after all fields were read, so that a record without a
            // slot still moves the scanner past its lines. The lookup takes the id itself, not the
            // narrowed Number: id 300 would narrow to 44, but 300 has no slot and the record is
            // dropped.
            if (GpsAlmanacRecord* slot = t.GpsSlot(int(id)))
                *slot = r;
            return true;
        },
        [&t](Scanner& in, int64_t id) {
            GlonassAlmanacRecord r;
            r.System = kSystemGlonass;
            r.Number = uint8_t(id);
            if (!ReadGlonassFields(in, r))
                return false;
            if (GlonassAlmanacRecord* slot = t.GlonassSlot(int(id)))
                *slot = r;
            return true;
        });
    // One damaged record discards everything, including the records already stored in t, so a
    // caller never receives partly loaded tables.
    if (!whole)
        return std::nullopt;
    return t;
}

QStringList AlmanacMemoLines(const GpsAlmanacRecord& r) {
    // Unlike the file writer, this does not skip an empty slot: a default record yields the full
    // set of lines, headed "GPS: id=0".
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
        // Only the label can hold Cyrillic and needs UTF-8 decoding; the indent and the formatted
        // number are plain ASCII.
        lines << QString::fromLatin1(kIndent) + QString::fromUtf8(label) + "=" +
                     QString::fromLatin1(values[i].c_str());
    }
    return lines;
}

} // namespace zc
