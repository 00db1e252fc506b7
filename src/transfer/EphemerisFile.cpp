/*
 * Turns ephemeris records into file text and memo text, and file text back into tables. Writing
 * and the memo walk a constant table of labels and formats while Values lists the record's fields
 * in the same order, so the two are paired purely by index. Reading goes through the fields in
 * that order again, with no label to correct a slip. A field added, removed or moved therefore has
 * to change in the text table, in Values and in the reading function together. Nothing is kept
 * between calls.
 */
#include "transfer/EphemerisFile.h"

#include <string>
#include <vector>

#include "platform/Cp1251.h"
#include "transfer/RecordText.h"

namespace zc {

namespace {

// One field's texts: its file line (label and format by language) and its memo line.
struct FieldText {
    // One format serves both languages in the file, so the language changes the labels there but
    // not the numbers.
    const char* fileEnglish;
    const char* fileRussian;
    const char* fileFormat;
    const char* memoEnglish;
    const char* memoRussian;
    // The memo chooses its format by language as well as its label.
    const char* memoFormatEnglish;
    const char* memoFormatRussian;
};

// A field's value: a real (single-precision fields widened) or an integer.
struct Value {
    // Widening a float to double is exact, so one printing path serves both widths.
    double real = 0;
    long long integer = 0;
    // Tells which of the two members counts; the other stays zero.
    bool isInteger = false;
};
Value Real(double v) { return {v, 0, false}; }
Value Integer(long long v) { return {0, v, true}; }

// Hands Format an argument of the type that the conversion in the format expects: double, int or
// unsigned.
std::string FormatValue(const char* format, const Value& v) {
    if (!v.isInteger)
        return Format(format, v.real);
    // Only a format that is exactly %d takes the signed path. A carrier number of -7 prints as -7
    // here, while as unsigned it would come out as 4294967289. A variant such as %3d would not
    // match and would go the unsigned way.
    if (std::string(format) == "%d")
        return Format(format, int(v.integer));
    return Format(format, unsigned(v.integer));
}

// The entry order is the line order of the file and of the memo. The file formats also decide what
// survives a save: %.6f and %.6lf keep six places after the point, %e and %le six after the
// leading digit. A value of 0.123456789 is written as 0.123457 or as 1.234568e-01, and loads as
// that rounded number.
const FieldText kGpsTexts[] = {
    {"Sine Harmonic Correction Term to the Orbit Radius", "синусная поправка радиуса орбиты",
     "%.6f", "Sine Harmonic Correction Term to the Orbit Radius",
     "синусная поправка радиуса орбиты", "%e", "%e"},
    {"Mean Motion Difference From Computed Value", "отличие главного движения от расчетного",
     "%e", "Mean Motion Difference From Computed Value",
     "отличие главного движения от расчетного", "%e", "%e"},
    {"Mean Anomaly at Reference Time", "средняя аномалия", "%.6lf", "Mean Anomaly",
     "средняя аномалия", "%le", "%le"},
    {"Cosine Harmonic Correction Term to the Argument of Latitude",
     "косинусная поправка аргумента долготы", "%e",
     "Cosine Harmonic Correction Term to the Argument of Latitude",
     "косинусная поправка аргумента долготы", "%e", "%e"},
    {"Eccentricity", "эксцентриситет", "%le", "Eccentricity", "эксцентриситет", "%le", "%le"},
    {"Sine Harmonic Correction Term to the Argument of Latitude",
     "синусная поправка аргумента широты", "%e",
     "Sine Harmonic Correction Term to the Argument of Latitude",
     "синусная поправка аргумента широты", "%e", "%e"},
    {"Square Root of the Semi-Major Axis", "квадратный  корень главной полуоси", "%.6lf",
     "Square Root of the Semi-Major Axis", "квадратный  корень главной полуоси", "%le", "%le"},
    {"Reference Time Ephemeris", "опорное время привязки эфемерид", "%.6lf",
     "Reference Time Ephemeris", "опорное время привязки эфемерид", "%le", "%le"},
    {"Cosine Harmonic Correction Term to the Angle of Inclination",
     "косинусная поправка к углу наклонения", "%e",
     "Cosine Harmonic Correction Term to the Angle of Inclination",
     "косинусная поправка к углу наклонения", "%e", "%e"},
    {"Longitude of Ascending Node of Orbit Plan at Weekly Epoch",
     "долгота восходящего узла орбитальной плоскости", "%.6lf",
     "Longitude of Ascending Node of Orbit Plane at Weekly Epoch",
     "долгота восходящего узла орбитальной плоскости", "%le", "%le"},
    {"Sine Harmonic Correction Term to the Angle of Inclin",
     "синусная поправка к углу наклонения", "%e",
     "Sine Harmonic Correction Term to the Angle of Inclination",
     "синусная поправка к углу наклонения", "%e", "%e"},
    {"Inclination Angle at Reference Time", "угол наклонения", "%.6lf",
     "Inclination Angle at Reference Time", "угол наклонения", "%le", "%le"},
    {"Cosine Harmonic Correction Term to the Orbit Radius", "косинусная поправка радиуса орбиты",
     "%.6f", "Cosine Harmonic Correction Term to the Orbit Radius",
     "косинусная поправка радиуса орбиты", "%e", "%e"},
    {"Argument of Perigee", "аргумент перигея", "%.6lf", "Argument of Perigee",
     "аргумент перигея", "%le", "%le"},
    {"Rate of Right Ascension", "скорость изменения прямого восхождения", "%le",
     "Rate of Right Ascension", "скорость изменения прямого восхождения", "%le", "%le"},
    {"Rate of Inclination Angle", "скорость изменения угла наклонения", "%le",
     "Rate of Inclination Angle", "скорость изменения угла наклонения", "%le", "%le"},
    {"Estimated Group Delay Differential", "оценка групповой дифференциальной задержки", "%e",
     "Estimated Group Delay Differential", "оценка групповой дифференциальной задержки", "%e",
     "%e"},
    {"Clock Correction Reference Time, ms", "поправка времени, мс", "%.6lf",
     "Clock Correction Reference Time, ms", "поправка времени, мс", "%le", "%le"},
    {"Clock Correction Term af2, ms/ms2", "поправка времени, мс/мс2", "%e",
     "Clock Correction Term af2, ms/ms2", "поправка времени, мс/мс2", "%e", "%e"},
    {"Clock Correction Term af1, ms/ms", "поправка времени, мс/мс", "%e",
     "Clock Correction Term af1, ms/ms", "поправка времени, мс/мс", "%e", "%e"},
    {"Clock Correction Term af0, ms", "поправка времени, мс", "%e",
     "Clock Correction Term af2, ms", "поправка времени, мс", "%e", "%e"},
    {"User Range Accuracy (URA)", "точность измерения дальности потребителем", "%u",
     "User Range Accuracy (URA)", "точность измерения дальности потребителем", "%u", "%u"},
    {"Issue of Data (IODE)", "идентификатор набора эфемерид", "%u", "Issue of Data (IODE)",
     "идентификатор набора эфемерид", "%u", "%u"},
};

// The carrier number is the one signed entry, hence its %d. For X = 12345.678 the file has
// 12345.678 in both languages, the English memo pads it to 12 characters with three leading
// spaces, and the Russian memo shows 1.234568e+04.
const FieldText kGlonassTexts[] = {
    {"Carrier Number", "литера", "%d", "Carrier Number", "литера", "%d", "%d"},
    {"X-coordinates", "координата по X", "%.3lf", "X-coordinate", "координата по X", "%12.3lf",
     "%le"},
    {"Y-coordinates", "координата по Y", "%.3lf", "Y-coordinate", "координата по Y", "%12.3lf",
     "%le"},
    {"Z-coordinates", "координата по Z", "%.3lf", "Z-coordinate", "координата по Z", "%12.3lf",
     "%le"},
    {"X-velocity", "скорость по X", "%.6lf", "X-velocity", "скорость по X", "%9.3lf", "%le"},
    {"Y-velocity", "скорость по Y", "%.6lf", "Y-velocity", "скорость по Y", "%9.3lf", "%le"},
    {"Z-velocity", "скорость по Z", "%.6lf", "Z-velocity", "скорость по Z", "%9.3lf", "%le"},
    {"X-acceleration", "ускорение по X", "%le", "X-acceleration", "ускорение по X", "%le", "%le"},
    {"Y-acceleration", "ускорение по Y", "%le", "Y-acceleration", "ускорение по Y", "%le", "%le"},
    {"Z-acceleration", "ускорение по Z", "%le", "Z-acceleration", "ускорение по Z", "%le", "%le"},
    {"Time Interval Within Current Day", "временной интервал внутри текущих суток", "%.3lf",
     "Time Interval Within Current Day", "временной интервал внутри текущих суток", "%12.3lf",
     "%le"},
    {"Relative Deviation of Predicted Carrier Frequency",
     "относительное отклонение несущей частоты", "%e",
     "Relative Deviation of Predicted Carrier Frequency",
     "относительное отклонение несущей частоты", "%e", "%e"},
    {"Correction of SV time relative to GLONASS time", "сдвиг временной шкалы спутника", "%.6f",
     "Correction of SV time relative to GLONASS time", "сдвиг временной шкалы спутника", "%e",
     "%e"},
    {"Age of Ephemeris", "возраст эфемерид", "%u", "Age of Ephemeris", "возраст эфемерид", "%u",
     "%u"},
};

// The field values in the order of the texts above.
std::vector<Value> Values(const GpsEphemerisRecord& r) {
    // There must be one value for each text entry, 23 here, because the loops below index this
    // list up to the size of the text table without checking its length. System and Number are
    // left out: the head line carries them.
    return {Real(r.Crs),   Real(r.DeltaN),   Real(r.M0),     Real(r.Cuc),  Real(r.Eccentricity),
            Real(r.Cus),   Real(r.SqrtA),    Real(r.Toe),    Real(r.Cic),  Real(r.Omega0),
            Real(r.Cis),   Real(r.I0),       Real(r.Crc),    Real(r.Omega), Real(r.OmegaDot),
            Real(r.IDot),  Real(r.Tgd),      Real(r.Toc),    Real(r.Af2),  Real(r.Af1),
            Real(r.Af0),   Integer(r.Ura),   Integer(r.Iode)};
}

std::vector<Value> Values(const GlonassEphemerisRecord& r) {
    // Fourteen values, one for each GLONASS text. CarrierNumber is a signed byte, and widening it
    // keeps its sign.
    return {Integer(r.CarrierNumber), Real(r.X),  Real(r.Y),  Real(r.Z),  Real(r.Vx),
            Real(r.Vy),               Real(r.Vz), Real(r.Ax), Real(r.Ay), Real(r.Az),
            Real(r.TimeOfDay),        Real(r.Gamma), Real(r.Tau), Integer(r.Age)};
}

constexpr char kIndent[] = "     ";

// Appends one record as bytes ready for the file. N is deduced from the text table, so the loop
// covers the whole table, and the type of the record picks the matching Values overload.
template <class Record, size_t N>
void AppendRecord(std::string& out, const char* head, const Record& r,
                  const FieldText (&texts)[N], bool english) {
    out += Format("%s: id=%u\r\n", head, unsigned(r.Number));
    const std::vector<Value> values = Values(r);
    for (size_t i = 0; i < N; ++i) {
        // English labels are plain ASCII and go out as they stand. Russian ones are UTF-8 in the
        // source and are converted to code page 1251, which keeps the file at one byte per
        // character.
        const std::string label =
            english ? texts[i].fileEnglish
                    : ToCp1251(QString::fromUtf8(texts[i].fileRussian)).toStdString();
        // A GPS eccentricity of 0.01 gives five spaces, then Eccentricity=1.000000e-02 and the
        // line end.
        out += kIndent + label + "=" + FormatValue(texts[i].fileFormat, values[i]) + "\r\n";
    }
}

// Makes the same walk as AppendRecord, but yields Unicode strings without line ends, which the
// caller joins.
template <class Record, size_t N>
QStringList MemoLines(const char* head, const Record& r, const FieldText (&texts)[N],
                      bool english) {
    QStringList lines{QString::fromLatin1(Format("%s: id=%u", head, unsigned(r.Number)).c_str())};
    const std::vector<Value> values = Values(r);
    for (size_t i = 0; i < N; ++i) {
        const FieldText& t = texts[i];
        const char* format = english ? t.memoFormatEnglish : t.memoFormatRussian;
        // The labels need fromUtf8 for their Cyrillic text; the indent and the formatted number
        // are ASCII, for which fromLatin1 is exact.
        lines << QString::fromLatin1(kIndent) +
                     QString::fromUtf8(english ? t.memoEnglish : t.memoRussian) + "=" +
                     QString::fromLatin1(FormatValue(format, values[i]).c_str());
    }
    return lines;
}

// The && chain reads from left to right and stops at the first field that fails. The fields before
// it are then already filled, so on false the record is incomplete and the caller drops it.
bool ReadGpsFields(Scanner& in, GpsEphemerisRecord& r) {
    return in.Field(r.Crs) && in.Field(r.DeltaN) && in.Field(r.M0) && in.Field(r.Cuc) &&
           in.Field(r.Eccentricity) && in.Field(r.Cus) && in.Field(r.SqrtA) &&
           in.Field(r.Toe) && in.Field(r.Cic) && in.Field(r.Omega0) && in.Field(r.Cis) &&
           in.Field(r.I0) && in.Field(r.Crc) && in.Field(r.Omega) && in.Field(r.OmegaDot) &&
           in.Field(r.IDot) && in.Field(r.Tgd) && in.Field(r.Toc) && in.Field(r.Af2) &&
           in.Field(r.Af1) && in.Field(r.Af0) && in.IntegerField(r.Ura) &&
           in.IntegerField(r.Iode);
}

// The carrier number and the age go through IntegerField and the rest through Field, matching the
// integer and real values that Values hands to the writer.
bool ReadGlonassFields(Scanner& in, GlonassEphemerisRecord& r) {
    return in.IntegerField(r.CarrierNumber) && in.Field(r.X) && in.Field(r.Y) &&
           in.Field(r.Z) && in.Field(r.Vx) && in.Field(r.Vy) && in.Field(r.Vz) &&
           in.Field(r.Ax) && in.Field(r.Ay) && in.Field(r.Az) && in.Field(r.TimeOfDay) &&
           in.Field(r.Gamma) && in.Field(r.Tau) && in.IntegerField(r.Age);
}

} // namespace

// A slot counts as empty when its Number is 0. The system appears only as the word in the head
// line, and tables without any record give an empty array.
QByteArray WriteEphemerisFile(const EphemerisTables& tables, bool english) {
    std::string out;
    for (const GpsEphemerisRecord& r : tables.Gps)
        if (r.Number != 0)
            AppendRecord(out, "GPS", r, kGpsTexts, english);
    for (const GlonassEphemerisRecord& r : tables.Glonass)
        if (r.Number != 0)
            AppendRecord(out, "GLONASS", r, kGlonassTexts, english);
    return QByteArray::fromStdString(out);
}

std::optional<EphemerisTables> ReadEphemerisFile(const QByteArray& bytes) {
    EphemerisTables t;
    // The first handler takes the GPS records and the second the GLONASS ones. Each gets the
    // scanner and the id from the head, and returns false when a field cannot be read.
    const bool whole = ScanRecordFile(
        bytes,
        [&t](Scanner& in, int64_t id) {
            GpsEphemerisRecord r;
            // The file has no field for System, so it is set here. Without it the upload would
            // take the loaded record for an empty slot and skip it.
            r.System = kSystemGps;
            r.Number = uint8_t(id);
            // The fields are read before the slot is looked up, so a record without a slot still
            // moves the scanner past its lines.
            if (!ReadGpsFields(in, r))
                return false;
            // The limit is tested on the 64-bit id before it is narrowed: 4294967297 cut down to a
            // 32-bit int would be 1 and would overwrite satellite 1. An id above the limit asks
            // for slot 0 instead, which does not exist.
            if (GpsEphemerisRecord* slot = t.GpsSlot(id <= kGpsSatellites ? int(id) : 0))
                *slot = r;
            return true;
        },
        [&t](Scanner& in, int64_t id) {
            GlonassEphemerisRecord r;
            r.System = kSystemGlonass;
            r.Number = uint8_t(id);
            if (!ReadGlonassFields(in, r))
                return false;
            // The same guard with the GLONASS limit: id 25 is read in full and then dropped.
            if (GlonassEphemerisRecord* slot = t.GlonassSlot(id <= kGlonassSatellites ? int(id) : 0))
                *slot = r;
            return true;
        });
    // The tables were filled in a local variable, so a file damaged halfway yields nothing at all
    // rather than the records before the damage.
    if (!whole)
        return std::nullopt;
    return t;
}

// A default record gives the head GPS: id=0 and 23 lines of zeros, so the list is not empty even
// for an empty slot.
QStringList EphemerisMemoLines(const GpsEphemerisRecord& r, bool english) {
    return MemoLines("GPS", r, kGpsTexts, english);
}

QStringList EphemerisMemoLines(const GlonassEphemerisRecord& r, bool english) {
    return MemoLines("GLONASS", r, kGlonassTexts, english);
}

} // namespace zc
