/*
 * Shows three channel answers, 0x48, 0x87 and 0xE4, in the grids of their dialogs. Each takes the
 * same path: the installed handler parses the data bytes into records, and a display function
 * writes the header fields if there are any, holds the grid's repaints, fills one group of cells
 * per record and finally applies the periodic-box rule. The parsers rely on the decoder having
 * checked the length, so the sizes here must agree with its routing table.
 */
#include "decoder/ChannelMeasurements.h"

#include <cmath>

#include "core/CPModuleMainForm.h"
#include "decoder/AnswerText.h"
#include "decoder/BinrDecoder.h"
#include "decoder/tables/ChannelCodes.h"
#include "decoder/tables/ChannelGrid.h"
#include "dialogs/Packet18_4849.h"
#include "dialogs/Packet39_87.h"
#include "dialogs/PacketD4_E4.h"

namespace zc {

namespace {

// These sizes must match both the length rules of the routing table and the offsets read in the
// parsers. A 0x48 record, for example, ends with a 4-byte float at offset 32, which makes 36
// bytes.
constexpr size_t kHeader48 = 36, kRecord48 = 36;
constexpr size_t kRecord87 = 20;
constexpr size_t kHeaderE4 = 18, kRecordE4 = 16;

bool OneOf(uint8_t v, std::initializer_list<uint8_t> set) {
    for (uint8_t s : set)
        if (s == v)
            return true;
    return false;
}

// Padded with zeros to four digits, then upper-cased: 0x1A becomes "001A".
QString Hex4(uint16_t v) {
    return QStringLiteral("%1").arg(v, 4, 16, QLatin1Char('0')).toUpper();
}

// The group's first column and row of record i, or none when the grid has no such place.
std::optional<ChannelCell> PlaceOf(const StringGrid& g, int i, int rowsPerGroup, int groupColumns) {
    // The whole group has to fit, not just its first column, so the callers can write all its
    // cells without further checks. They skip a record that has no place.
    const ChannelCell at = ChannelRecordCell(i, rowsPerGroup, groupColumns);
    if (at.row >= g.rowCount() || at.column + groupColumns > g.columnCount())
        return std::nullopt;
    return at;
}

// A missing text, from a value that is not finite, leaves the field showing what it had before.
void SetEditIf(QLineEdit& e, const std::optional<QString>& text) {
    if (text)
        e.setText(*text);
}

// The periodic-box rule after an accepted answer. A hidden dialog's box is left as it is and only
// its flag is cleared: an answer still on its way when the dialog closed (and stopped the
// output) must not start the output again.
template <class Dialog> void PeriodicBoxRule(Dialog& dialog) {
    if (dialog.isVisible())
        dialog.Periodic->AnswerAccepted();
    else
        dialog.SingleAnswerWanted = 0;
}

// "%5.1f".
std::optional<QString> Width5(double v) {
    // The padding goes on the left: 1.5 gives "  1.5". A longer text such as "-123.4" is kept
    // whole.
    std::optional<QString> t = FixedText(v, 1);
    if (t && t->size() < 5)
        t->prepend(QString(5 - t->size(), QLatin1Char(' ')));
    return t;
}

void ShowMeasurements48(ComPortModuleForm& main, Packet18_4849Form& dialog,
                        RepaintCoalescer& display, const Measurements48& m) {
    const bool english = main.Mode.LanguageEnglish == 1;
    const MeasurementHeader48& h = m.header;
    SetEditIf(*dialog.LabeledEdit2, FixedTextL(h.time.Value(), 4));
    dialog.LabeledEdit3->setText(QString::number(h.week));
    SetEditIf(*dialog.LabeledEdit4, FixedTextL(h.gpsShift.Value(), 6));
    SetEditIf(*dialog.LabeledEdit5, FixedTextL(h.glonassShift.Value(), 4));
    SetEditIf(*dialog.LabeledEdit6, FixedText(h.drift, 6));

    StringGrid& g = *dialog.StringGrid1;
    // Held before the first cell is written, so that the repaints of up to 13 cells per record are
    // gathered.
    display.Hold(g);
    for (size_t i = 0; i < m.records.size(); ++i) {
        const MeasurementRecord48& r = m.records[i];
        // 13 is the number of columns written below, c to c + 12; a new column must raise it, or
        // the edge test in PlaceOf no longer covers the group.
        const auto at = PlaceOf(g, int(i), dialog.RowsPerGroup, 13);
        if (!at)
            continue;
        const int c = at->column, row = at->row;
        // Channels are shown from 1, wrapping within a byte: 0 shows as 1 and 255 as 0.
        g.SetCell(c, row, QString::number((r.channel + 1) % 256));
        g.SetCell(c + 1, row, SignalName(r.code, ChannelAnswer::Measurements48, r.satellite, english));
        g.SetCell(c + 2, row, Satellite48Text(r.code, r.satellite, r.satellite2));
        g.SetCell(c + 3, row, QString::number(r.snr));
        SetCellIf(g, c + 4, row, ModeName(r.mode, ChannelAnswer::Measurements48, english));
        g.SetCell(c + 5, row, Hex4(r.state));
        SetCellIf(g, c + 6, row,
                  StateName(r.pseudorangeFlag, ChannelStateField::Pseudorange48, english));
        g.SetCell(c + 7, row, QString::number(r.time));
        SetCellIf(g, c + 8, row, FixedText(r.pseudorange, 6));
        SetCellIf(g, c + 9, row, FixedText(r.pseudorangeEstimate, 1));
        SetCellIf(g, c + 10, row, StateName(r.dopplerFlag, ChannelStateField::Doppler48, english));
        SetCellIf(g, c + 11, row, Width5(r.doppler));
        SetCellIf(g, c + 12, row, FixedText(r.dopplerEstimate, 4));
    }
    // Also reached when the answer has a header but no records, as the loop is then simply empty.
    PeriodicBoxRule(dialog);
}

// The English service-mode column: (previous range - this range) x 1 000 000, truncated, when
// that is a 32-bit integer.
std::optional<QString> RangeDifference(double previous, double current) {
    // Ranges 20.5 and 20.25 give 250000. The limits are tested before the cast, because converting
    // a double outside the int32_t range is undefined; NaN and infinity are refused for the same
    // reason.
    const double d = std::trunc((previous - current) * 1000000.0);
    if (!std::isfinite(d) || d < -2147483648.0 || d > 2147483647.0)
        return std::nullopt;
    return QString::number(static_cast<int32_t>(d));
}

void ShowChannelInfo87(ComPortModuleForm& main, Packet39_87Form& dialog, RepaintCoalescer& display,
                       const std::vector<ChannelInfoRecord87>& records) {
    const bool english = main.Mode.LanguageEnglish == 1;
    const bool differences = english && main.Mode.ServiceMode;
    StringGrid& g = *dialog.StringGrid1;
    display.Hold(g);
    for (size_t i = 0; i < records.size(); ++i) {
        const ChannelInfoRecord87& r = records[i];
        const auto at = PlaceOf(g, int(i), dialog.RowsPerGroup, 9);
        if (!at)
            continue;
        const int c = at->column, row = at->row;
        // These records carry no channel number, so the position in the answer is shown, counted
        // from 1.
        g.SetCell(c, row, QString::number(i + 1));
        g.SetCell(c + 1, row, SignalName(r.code, ChannelAnswer::Information87, r.satellite, english));
        // For these signal codes the satellite byte is signed: 0xFB shows as -5, and as 251 for
        // other codes.
        const bool signedSatellite =
            OneOf(r.code, {0x00, 0x02, 0x03, 0x05, 0x06, 0x07, 0x11, 0x21, 0x31});
        g.SetCell(c + 2, row, QString::number(signedSatellite ? int(int8_t(r.satellite))
                                                              : int(r.satellite)));
        g.SetCell(c + 3, row, QString::number(r.snr));
        SetCellIf(g, c + 4, row, ModeName(r.mode, ChannelAnswer::Information87, english));
        g.SetCell(c + 5, row, Hex4(r.status));
        SetCellIf(g, c + 6, row, FixedText(r.pseudorange, 7));
        // One decimal in eight characters, with a blank where a minus sign would stand: 12.34 and
        // -12.34 both end up right-aligned, as "    12.3" and "   -12.3".
        SetCellIf(g, c + 7, row, FixedText(r.doppler, 1, true, 8));
        // The ninth column has three cases: the state name in Russian, the range difference in
        // English service mode, and in English without service mode it is not written at all.
        if (!english) {
            SetCellIf(g, c + 8, row, StateName(r.dataFlag, ChannelStateField::State87, false));
        } else if (differences) {
            // Rows pair up within the group: the second of a pair shows the difference to the
            // record in the row above.
            if ((row - 1) % 2 == 0)
                g.SetCell(c + 8, row, QString());
            else
                SetCellIf(g, c + 8, row,
                          RangeDifference(records[i - 1].pseudorange, r.pseudorange));
        }
    }
    PeriodicBoxRule(dialog);
}

// A code above 4 gives an empty text, and the caller sets it, so the field is cleared instead of
// keeping the previous scale.
QString TimeScaleE4(uint8_t code) {
    static const char* const kNames[] = {"TIMER", "ГЛН", "GPS", "SBAS", "UTC"};
    return code < std::size(kNames) ? QString::fromUtf8(kNames[code]) : QString();
}

void ShowTechMeasurementsE4(ComPortModuleForm& main, PacketD4_E4Form& dialog,
                            RepaintCoalescer& display, const TechMeasurementsE4& m) {
    const bool english = main.Mode.LanguageEnglish == 1;
    const TechHeaderE4& h = m.header;
    dialog.LabeledEdit2->setText(QString::number(h.interval));
    dialog.LabeledEdit3->setText(TimeScaleE4(h.timeScale));
    SetEditIf(*dialog.LabeledEdit4, FixedText(h.timeOfWeek, 4));
    dialog.LabeledEdit5->setText(QString::number(h.week));
    SetEditIf(*dialog.LabeledEdit6, FixedText(h.gpsGlonass, 4));
    dialog.LabeledEdit7->setText(QString::number(h.count));

    StringGrid& g = *dialog.StringGrid1;
    display.Hold(g);
    for (size_t i = 0; i < m.records.size(); ++i) {
        const TechRecordE4& r = m.records[i];
        // 7 is the number of columns written below, c to c + 6, and has to change with them.
        const auto at = PlaceOf(g, int(i), dialog.RowsPerGroup, 7);
        if (!at)
            continue;
        const int c = at->column, row = at->row;
        // b0 packs two values: the top three bits are the signal kind, the low five a number
        // counted from 0. For 0x23 the kind is 1 and the number 3, passed on as 4.
        const uint8_t kind = r.b0 >> 5;
        g.SetCell(c, row, QString::number(i + 1));
        g.SetCell(c + 1, row,
                  SignalName(kind, ChannelAnswer::TechnologicalE4, (r.b0 & 0x1F) + 1, english));
        g.SetCell(c + 2, row, SatelliteE4Text(r.b0, r.letter));
        g.SetCell(c + 3, row, QString::number(r.snr));
        SetCellIf(g, c + 4, row, StateName(r.sync, ChannelStateField::SyncE4, english));
        SetCellIf(g, c + 5, row, FixedText(r.pseudorange, 6));
        SetCellIf(g, c + 6, row, FixedText(r.doppler, 2));
    }
    PeriodicBoxRule(dialog);
}

} // namespace

// The signal code decides how the two bytes read. With code 0x02, bytes 0xFB and 255 give "-5/-1";
// with code 0x00 the same bytes give "-5/255", because 255 is special just for the codes in
// kGlonass.
QString Satellite48Text(uint8_t code, uint8_t satellite, uint8_t satellite2) {
    static constexpr std::initializer_list<uint8_t> kGlonass = {
        0x02, 0x03, 0x21, 0x05, 0x11, 0x06, 0x31, 0x41, 0x51, 0x81, 0xA1, 0xC1};
    const QString slash = QStringLiteral("/");
    if (OneOf(code, kGlonass))
        return QString::number(int8_t(satellite)) + slash +
               (satellite2 == 255 ? QStringLiteral("-1") : QString::number(satellite2));
    if (code == 0x00 || code == 0x07)
        return QString::number(int8_t(satellite)) + slash + QString::number(satellite2);
    // For code 0x01 a first number above 32 moves both numbers down by 32, so 38 and 38 show as
    // "6/6". The parameters are copies, so the record is unchanged.
    if (code == 0x01 && satellite > 32) {
        satellite = uint8_t(satellite - 32);
        satellite2 = uint8_t(satellite2 - 32);
    }
    return QString::number(satellite) + slash + QString::number(satellite2);
}

// With letter -7, b0 = 0x43 (kind 2, field 3) gives "-7/4", while 0x59 (kind 2, field 25) gives
// "-7/--". For kinds outside the four tested here, field 25 shows as 26.
QString SatelliteE4Text(uint8_t b0, int8_t letter) {
    const uint8_t kind = b0 >> 5, field = b0 & 0x1F;
    const bool glonass = kind == 2 || kind == 3 || kind == 5 || kind == 6;
    return QString::number(letter) +
           (glonass && field == 25 ? QStringLiteral("/--") : "/" + QString::number(field + 1));
}

Measurements48 ParseMeasurements48(const FrameView& d) {
    Measurements48 m;
    // The values are matched to the header's fields by position, so their order must follow the
    // struct. F80 values take 10 bytes each, hence the offsets 0, 12 and 22.
    m.header = {d.F80(0), d.I16(10), d.F80(12), d.F80(22), d.F32(32)};
    // The size test keeps the unsigned subtraction from wrapping when the data is shorter than the
    // header. 108 bytes give (108 - 36) / 36 = 2 records, at offsets 36 and 72.
    const size_t n = d.size() >= kHeader48 ? (d.size() - kHeader48) / kRecord48 : 0;
    m.records.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const size_t k = kHeader48 + kRecord48 * i;
        MeasurementRecord48& r = m.records[i];
        r.channel = d.U8(k);
        r.code = d.U8(k + 1);
        r.satellite = d.U8(k + 2);
        r.satellite2 = d.U8(k + 3);
        r.snr = d.U8(k + 4);
        r.mode = d.U8(k + 5);
        r.state = d.U16(k + 6);
        r.pseudorangeFlag = d.I16(k + 8);
        r.time = d.I32(k + 10);
        r.pseudorange = d.F64(k + 14);
        r.pseudorangeEstimate = d.F32(k + 22);
        r.dopplerFlag = d.I16(k + 26);
        r.doppler = d.F32(k + 28);
        r.dopplerEstimate = d.F32(k + 32);
    }
    return m;
}

std::vector<ChannelInfoRecord87> ParseChannelInfo87(const FrameView& d) {
    // There is no header, so the count is the plain quotient: 60 bytes give three records, and
    // empty data gives an empty list.
    std::vector<ChannelInfoRecord87> records(d.size() / kRecord87);
    for (size_t i = 0; i < records.size(); ++i) {
        const size_t k = kRecord87 * i;
        records[i] = {d.U8(k),      d.U8(k + 1),   d.U8(k + 2),  d.U8(k + 3),
                      d.U16(k + 4), d.F64(k + 6), d.F32(k + 14), d.I16(k + 18)};
    }
    return records;
}

TechMeasurementsE4 ParseTechMeasurementsE4(const FrameView& d) {
    TechMeasurementsE4 m;
    // Filled by position, like the 0x48 header. The fields are packed without padding, so the
    // 8-byte time starts at offset 3.
    m.header = {d.U16(0), d.U8(2), d.F64(3), d.I16(11), d.F32(13), d.U8(17)};
    // The count comes from the data size, not from the count byte at offset 17; the length rule of
    // 0xE4 has already required the two to agree.
    const size_t n = d.size() >= kHeaderE4 ? (d.size() - kHeaderE4) / kRecordE4 : 0;
    m.records.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const size_t k = kHeaderE4 + kRecordE4 * i;
        m.records[i] = {d.U8(k), d.I8(k + 1), d.U8(k + 2), d.U8(k + 3), d.F64(k + 4),
                        d.F32(k + 12)};
    }
    return m;
}

void InstallChannelMeasurementAnswers(BinrDecoder& decoder, ComPortModuleForm& main,
                                      Packet18_4849Form& measurements, Packet39_87Form& info,
                                      PacketD4_E4Form& tech) {
    // The handlers keep plain pointers to the forms, which must outlive their use, and to the
    // decoder's own repaint gatherer, so the decoder must stay at its address once they are
    // installed.
    ComPortModuleForm* m = &main;
    RepaintCoalescer* display = &decoder.Display();
    decoder.OnAnswer(0x48, [m, d = &measurements, display](const Answer& a) {
        ShowMeasurements48(*m, *d, *display, ParseMeasurements48(a.data));
    });
    decoder.OnAnswer(0x87, [m, d = &info, display](const Answer& a) {
        ShowChannelInfo87(*m, *d, *display, ParseChannelInfo87(a.data));
    });
    decoder.OnAnswer(0xE4, [m, d = &tech, display](const Answer& a) {
        ShowTechMeasurementsE4(*m, *d, *display, ParseTechMeasurementsE4(a.data));
    });
}

} // namespace zc
