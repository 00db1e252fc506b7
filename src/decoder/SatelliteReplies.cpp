/*
 * Turns received satellite frames into structures and writes those into dialog grids and the
 * status window. A frame reaches a display function, which first calls the matching parser; the
 * parser measures the frame by the link's CRC mode and returns either a complete structure or
 * none. On none the display function leaves before it touches a dialog, so the previous answer
 * stays on screen. The forwards registered at the end keep plain pointers to the dialogs, which
 * must therefore live as long as frames can be forwarded.
 */
#include "decoder/SatelliteReplies.h"

#include <QFont>
#include <QTextEdit>

#include "core/CPModuleMainForm.h"
#include "core/Status.h"
#include "decoder/AnswerText.h"
#include "decoder/BinrDecoder.h"
#include "dialogs/Packet30_44.h"
#include "dialogs/Packet31_61.h"
#include "dialogs/Packet35_93.h"
#include "dialogs/Packet5C_5D.h"
#include "ui/Texts.h"

namespace zc {

namespace {

// Sizes are sums of the packed fields read below: the head is 4 + 3 * 4 bytes, an excluded
// satellite 1 + 4, the statistics 1 + 1 + 2 + 3 * 8 + 3 * 4, the quality 9 * 4, a correction 1 + 1
// + 3 * 4. Change a size together with the offsets of its parser.
constexpr size_t kInUseHead = 16;
constexpr size_t kExcludedBytes = 5;
constexpr size_t kStatisticsBytes = 40;
constexpr size_t kQualityBytes = 36;
constexpr size_t kCorrectionBytes = 14;

// The lines of the status word's bits 0 to 15; null texts: a fixed line without a value.
struct StatusBitLine {
    const char* russian;
    const char* english;
};
// The index is the bit number, so the order of the entries must not change. Entry 8 has null texts
// and gets its fixed line from SolutionStatusLines.
const StatusBitLine kStatusBits[16] = {
    {" - достов. реш-е", " - valid solution"},
    {" - реш-е 2D", " - 2D - solution"},
    {" - реш-е 1D", " - 1D - solution"},
    {" - исп. поправки RTCM", " - RTCM correction used"},
    {" - реш-е прошло RAIM", " - RAIM control valid"},
    {" - режим опорной станции", " - base station mode"},
    {" - исп. внешн.данные", " - external data used"},
    {" - выявл. аномалия", " - fault defected"},
    {nullptr, nullptr},
    {" - исп. GPS", " - GPS used"},
    {" - исп. ГЛОНАСС", " - ГЛОНАСС used"},
    {" - исп. SBAS", " - SBAS used"},
    {" - исп. Gallileo", " - Gallileo used"},
    {" - исп. поправки SBAS", " - SBAS correction used"},
    {" - исп. поправки GBAS", " - GBAS correction used"},
    {" - СКО коорд. < макс. допуст.", " - Position RMC < threshold"},
};

// The data bytes of the frame by the link's CRC mode (L - 4, or L - 8), at most `size`: never
// the closing bytes or the CRC block.
FrameView ModeData(const ReceivedFrame& f, size_t size) {
    // The length is signed and may be zero or below. It is tested before the cast, since a
    // negative value would become a huge size and std::min would then grant the full `size`. The
    // empty view makes the callers' size tests fail.
    const int32_t n = f.DataLengthByMode();
    return n <= 0 ? FrameView() : FrameView::Data(f, std::min(size, static_cast<size_t>(n)));
}

} // namespace

std::optional<SatellitesInUse> ParseSatellitesInUse(const ReceivedFrame& f) {
    // The comparison with the head must come first, because the subtraction after it is unsigned:
    // 10 data bytes would wrap to a multiple of 5 and pass as a valid remainder.
    const int32_t data = f.DataLengthByMode();
    // A frame shorter than the head passes the remainder test at some lengths: it is ignored
    // as well.
    if (data < static_cast<int32_t>(kInUseHead) || (data - kInUseHead) % kExcludedBytes != 0)
        return std::nullopt;
    const FrameView d = FrameView::Data(f, static_cast<size_t>(data));
    SatellitesInUse a;
    a.status = d.U32(0);
    for (size_t i = 0; i < 3; ++i)
        a.masks[i] = d.U32(4 + 4 * i);
    // With 26 data bytes this is (26 - 16) / 5 = 2 satellites, whose records start at bytes 16 and
    // 21.
    const size_t k = (static_cast<size_t>(data) - kInUseHead) / kExcludedBytes;
    a.excluded.reserve(k);
    for (size_t i = 0; i < k; ++i) {
        const size_t at = kInUseHead + kExcludedBytes * i;
        a.excluded.push_back({d.U8(at), d.F32(at + 1)});
    }
    return a;
}

// Each number is followed by a space, the last one too. A zero mask gives an empty text, which
// clears the cell it is written to.
QString SatelliteMaskText(uint32_t mask) {
    QString text;
    for (int b = 0; b < 32; ++b)
        if (mask & (uint32_t{1} << b))
            text += QString::number(b + 1) + ' ';
    return text;
}

QStringList SolutionStatusLines(uint32_t status, bool english) {
    QStringList lines;
    lines << Tr(english, "Бит   =  Значение", "Bit   =  Value");
    for (int b = 0; b < 16; ++b) {
        const StatusBitLine& l = kStatusBits[b];
        // Bit 8 prints the same line whatever its value, and the null texts never reach Tr.
        if (!l.russian) {
            lines << Tr(english, " 08   -   резерв", " 08   -   reserve");
            continue;
        }
        // The bit number is padded to two digits: bit 3, when set, gives " 03   =  1 - RTCM
        // correction used" in English.
        const QString prefix = QStringLiteral(" %1   =  ").arg(b, 2, 10, QLatin1Char('0'));
        lines << prefix + ((status >> b) & 1 ? '1' : '0') + Tr(english, l.russian, l.english);
    }
    lines << Tr(english, "16-31 -  резерв", "16-31 -   reserve");
    return lines;
}

std::optional<StatisticsState> ParseStatisticsState(const ReceivedFrame& f) {
    // The view is cut to 40 bytes, so a longer frame is accepted and its surplus ignored; a
    // shorter one yields none.
    const FrameView d = ModeData(f, kStatisticsBytes);
    if (d.size() < kStatisticsBytes)
        return std::nullopt;
    StatisticsState s;
    s.mode = d.U8(0);
    s.period = d.U8(1);
    s.observations = d.U16(2);
    s.latitude = d.F64(4);
    s.longitude = d.F64(12);
    s.altitude = d.F64(20);
    s.coordinateRms = d.F32(28);
    s.altitudeRms = d.F32(32);
    s.velocityRms = d.F32(36);
    return s;
}

std::optional<std::array<float, 9>> ParseSolutionQuality(const ReceivedFrame& f) {
    const FrameView d = ModeData(f, kQualityBytes);
    if (d.size() < kQualityBytes)
        return std::nullopt;
    std::array<float, 9> v{};
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = d.F32(4 * i);
    return v;
}

std::optional<AtmosphericCorrections> ParseAtmosphericCorrections(const ReceivedFrame& f) {
    // The count has to be read before the needed length is known, hence two views of the same
    // frame: one byte first, then the count with all its records.
    const FrameView head = ModeData(f, 1);
    if (head.size() < 1)
        return std::nullopt;
    AtmosphericCorrections a;
    a.count = head.I8(0);
    // The count byte is signed: 0xFF is -1 and asks for no records, so the single count byte is
    // enough for a valid result. A count of 3 needs 1 + 14 * 3 = 43 bytes.
    const size_t n = a.count > 0 ? static_cast<size_t>(a.count) : 0;
    const FrameView d = ModeData(f, 1 + kCorrectionBytes * n);
    if (d.size() < 1 + kCorrectionBytes * n)
        return std::nullopt;
    a.records.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        // The 1 skips the count byte, so records start at bytes 1, 15, 29 and so on.
        const size_t at = 1 + kCorrectionBytes * i;
        a.records.push_back({d.U8(at), d.I8(at + 1), d.F32(at + 2), d.F32(at + 6), d.F32(at + 10)});
    }
    return a;
}

void ShowReply93(Packet35_93Form& dialog, StatusForm& status, const ReceivedFrame& f) {
    const std::optional<SatellitesInUse> a = ParseSatellitesInUse(f);
    if (!a)
        return;
    const int k = static_cast<int>(a->excluded.size());
    StringGrid& out = *dialog.StringGrid_Out;
    // One column per excluded satellite after column 0. Sizing comes before the writes below so
    // that column i + 1 exists, and it drops the columns of a longer earlier list.
    out.SetColCount(k + 1);
    // The satellites in use.
    StringGrid& use = *dialog.StringGrid_SV93;
    use.SetCell(1, 0, QString::asprintf("0x%08X", a->status));
    for (int i = 0; i < 3; ++i)
        use.SetCell(1, 1 + i, SatelliteMaskText(a->masks[i]));
    // The status word, bold, in the status window.
    const bool english = dialog.English();
    QTextEdit& text = *status.RichEdit_Stat;
    text.clear();
    // The font is a copy of the widget's own, so family and size are kept and repeated answers
    // change nothing further.
    QFont bold = text.font();
    bold.setBold(true);
    text.setFont(bold);
    text.setPlainText(SolutionStatusLines(a->status, english).join('\n'));
    // The excluded satellites.
    for (int i = 0; i < k; ++i) {
        const SatellitesInUse::Excluded& e = a->excluded[i];
        out.SetCell(i + 1, 0, " " + QString::number(e.number));
        // A range error without a text is not written, while the satellite's number above it
        // always is.
        SetCellIf(out, i + 1, 1, FixedText(e.rangeError, 2, true));
    }
}

// Fills column 1, rows 1 to 9, in the order of the fields in the frame. The three integers are
// always written; the other values only when their formatting gives a text.
void ShowReply44(Packet30_44Form& dialog, const ReceivedFrame& f) {
    const std::optional<StatisticsState> s = ParseStatisticsState(f);
    if (!s)
        return;
    StringGrid& g = *dialog.StringGrid30_44;
    g.SetCell(1, 1, QString::number(s->mode));
    g.SetCell(1, 2, QString::number(s->period));
    g.SetCell(1, 3, QString::number(s->observations));
    SetCellIf(g, 1, 4, RadiansToDegMin(s->latitude));
    SetCellIf(g, 1, 5, RadiansToDegMin(s->longitude));
    SetCellIf(g, 1, 6, FixedText(s->altitude, 2, true));
    SetCellIf(g, 1, 7, FixedText(s->coordinateRms, 2, true));
    SetCellIf(g, 1, 8, FixedText(s->altitudeRms, 2, true));
    SetCellIf(g, 1, 9, FixedText(s->velocityRms, 2, true));
}

void ShowReply61(Packet31_61Form& dialog, const ReceivedFrame& f) {
    const std::optional<std::array<float, 9>> v = ParseSolutionQuality(f);
    if (!v)
        return;
    // Value i goes to row i + 1. The first three, the DOP values, are formatted with one decimal,
    // the six RMS errors with two.
    for (int i = 0; i < 9; ++i)
        SetCellIf(*dialog.StringGrid31_61, 1, i + 1, FixedText((*v)[i], i < 3 ? 1 : 2, true));
}

void ShowReply5D(Packet5C_5DForm& dialog, const ReceivedFrame& f) {
    const std::optional<AtmosphericCorrections> a = ParseAtmosphericCorrections(f);
    if (!a)
        return;
    // One row more than the records, for the titles in row 0. The lower bound keeps that row for a
    // negative count: -5 would otherwise ask for -4 rows.
    dialog.FitToRows(std::max(a->count + 1, 1));
    const bool english = dialog.English();
    StringGrid& g = *dialog.sgAtmo;
    for (size_t i = 0; i < a->records.size(); ++i) {
        const AtmosphericCorrection& r = a->records[i];
        const int row = static_cast<int>(i) + 1;
        g.SetCell(0, row, QString::number(row));
        // Every system number other than 1 and 2 is shown as SBAS, 0 included.
        g.SetCell(1, row,
                  r.system == 1   ? QStringLiteral("GPS")
                  : r.system == 2 ? Tr(english, "ГЛН", "GLN")
                                  : QStringLiteral("SBAS"));
        g.SetCell(2, row, QString::number(r.number));
        SetCellIf(g, 3, row, FixedText(r.tropo, 2, false, 8));
        SetCellIf(g, 4, row, FixedText(r.iono, 2, false, 8));
        SetCellIf(g, 5, row, FixedText(r.ionoL2, 2, false, 8));
    }
}

// The dialogs' addresses are copied out of `dialogs`, so the structure itself may be a temporary
// of the caller; the lambdas refer to the dialogs, not to it.
void InstallSatelliteReplies(BinrDecoder& decoder, const SatelliteReplyDialogs& dialogs) {
    Packet35_93Form* inUse = &dialogs.inUse;
    StatusForm* status = &dialogs.status;
    Packet30_44Form* statistics = &dialogs.statistics;
    Packet31_61Form* quality = &dialogs.quality;
    Packet5C_5DForm* atmosphere = &dialogs.atmosphere;
    decoder.OnForwarded(
        0x93, [inUse, status](const ReceivedFrame& f) { ShowReply93(*inUse, *status, f); });
    decoder.OnForwarded(0x44,
                        [statistics](const ReceivedFrame& f) { ShowReply44(*statistics, f); });
    decoder.OnForwarded(0x61, [quality](const ReceivedFrame& f) { ShowReply61(*quality, f); });
    decoder.OnForwarded(0x5D,
                        [atmosphere](const ReceivedFrame& f) { ShowReply5D(*atmosphere, f); });
}

} // namespace zc
