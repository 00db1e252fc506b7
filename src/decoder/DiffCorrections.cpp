/*
 * Each forwarded frame goes through a parser that tests the length and returns nothing on a
 * mismatch, and then to a function that writes its fields into the dialog or window. A field
 * without a valid text leaves its cell as it was, so a cell can still show an earlier answer's
 * value. Latitude and longitude are formatted through the main window's shared Data.
 */
#include "decoder/DiffCorrections.h"

#include <cmath>

#include "core/CPModuleMainForm.h"
#include "core/Conversions.h"
#include "decoder/AnswerText.h"
#include "decoder/BinrDecoder.h"
#include "dialogs/Packet1C1D_730F_55.h"
#include "service/Packet9A.h"
#include "ui/StringGrid.h"
#include "ui/Texts.h"

namespace zc {

namespace {

// Each minimum is the end of the last field read: the 16-bit value at 9 ends at 11, and the double
// at 22 ends at 30.
constexpr int32_t kTimeReferenceBytes = 11, kParameterBytes = 30;
constexpr int32_t kCorrectionsHeader = 21, kCorrectionRecord = 16;

// The data of a frame that has at least `size` of them by the link's CRC mode.
std::optional<FrameView> DataOfAtLeast(const ReceivedFrame& frame, int32_t size) {
    // The comparison is signed and comes before the cast, so a negative length fails here too. A
    // longer frame passes, but the view covers only the first size bytes.
    if (frame.DataLengthByMode() < size)
        return std::nullopt;
    return FrameView::Data(frame, static_cast<size_t>(size));
}

// One displayed word in both languages. The tables of pairs are indexed directly by a byte of the
// frame, so the order of their entries must follow the protocol's numbering.
struct Pair {
    const char* russian;
    const char* english;
};
// The Russian "autonomous" begins with a Latin A, as the receiver's tools write it.
const Pair kModes[] = {{"Aвтономный", "Dynamic"},
                       {"Известные коорд.", "Fix position mode"},
                       {"Усреднение", "Averaging"}};
// State 2, for example, gives "on"; a state of 4 or more has no entry and must be tested before
// indexing.
const Pair kStates[] = {{"выключены", "off"},
                        {"запрос на вкл.", "inq to on"},
                        {"включены", "on"},
                        {"запрос на выключение", "inq to off"}};

// The text passes through scratch: FormatLatLon fills it and LatLonDisplayText reads it back, so
// nothing that uses the same data may come between the two calls. A value that is not finite
// returns before scratch is touched.
std::optional<QString> LatLon(SharedData& scratch, char kind, double radians) {
    if (!std::isfinite(radians))
        return std::nullopt;
    FormatLatLon(scratch, kind, radians);
    return LatLonDisplayText(scratch);
}

} // namespace

std::optional<TimeReferenceAnswer> ParseTimeReference(const ReceivedFrame& frame) {
    const auto d = DataOfAtLeast(frame, kTimeReferenceBytes);
    if (!d)
        return std::nullopt;
    // The fields are packed without padding, so the double starts at the odd offset 1 and is
    // followed directly by the 16-bit value.
    return TimeReferenceAnswer{d->U8(0), d->F64(1), d->U16(9)};
}

std::optional<CorrectionParameters> ParseCorrectionParameters(const ReceivedFrame& frame) {
    const auto d = DataOfAtLeast(frame, kParameterBytes);
    if (!d)
        return std::nullopt;
    return CorrectionParameters{d->U8(0),  d->U32(1),  d->U8(5),
                                d->F64(6), d->F64(14), d->F64(22)};
}

std::optional<CorrectionsAnswer> ParseCorrections(const ReceivedFrame& frame) {
    const int32_t n = frame.DataLengthByMode();
    // The header test must come first: a length of 5 leaves -16, whose remainder is also 0. A
    // length of 53 gives two records, 21 gives none and is accepted, and 50 is refused.
    if (n < kCorrectionsHeader || (n - kCorrectionsHeader) % kCorrectionRecord != 0)
        return std::nullopt;
    const FrameView d = FrameView::Data(frame, static_cast<size_t>(n));
    CorrectionsAnswer a;
    // The two ten-byte times fill offsets 0 to 19; the records start at 21.
    a.glonassTime = d.F80(0);
    a.gpsTime = d.F80(10);
    a.records.resize(static_cast<size_t>((n - kCorrectionsHeader) / kCorrectionRecord));
    for (size_t i = 0; i < a.records.size(); ++i) {
        const size_t at = kCorrectionsHeader + kCorrectionRecord * i;
        // The fields take the first 14 bytes of a record, while the step to the next one is the
        // full 16.
        a.records[i] = {d.U8(at),      d.I8(at + 1),   d.F32(at + 2),
                        d.F32(at + 6), d.I16(at + 10), d.I16(at + 12)};
    }
    return a;
}

std::optional<QString> CorrectionTimeText(long double ms) {
    // The double constant, as the receiver's tools multiply: a whole second stays whole.
    const long double s = std::trunc(ms * static_cast<long double>(0.001));
    // Converting an out-of-range floating value to int32_t is undefined, so the range is tested
    // before the cast. NaN passes both comparisons as false and needs the separate finite test.
    if (!std::isfinite(s) || s < -2147483648.0L || s > 2147483647.0L)
        return std::nullopt;
    // For example, 90061000 ms is 90061 s, which leaves 3661 after a day is taken off and shows as
    // 01:01:01.
    const int32_t seconds = static_cast<int32_t>(s) % 86400;
    return FormatText("%02d:%02d:%02d", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
}

void ShowReply73(Packet1C1D_730F_55Form& dialog, const TimeReferenceAnswer& a, bool english) {
    StringGrid& g = *dialog.StringGrid_73;
    // A mode of 3 or more has no text and leaves the cell unchanged.
    if (a.mode < std::size(kModes))
        g.SetCell(1, 0, Tr(english, kModes[a.mode].russian, kModes[a.mode].english));
    SetCellIf(g, 1, 1, FixedText(a.cableDelay, 3));
    g.SetCell(1, 2, QString::number(a.averaging));
}

void ShowReply55(Packet1C1D_730F_55Form& dialog, const CorrectionParameters& a, bool english,
                 ComPortModuleForm& main) {
    StringGrid& g = *dialog.StringGrid_55;
    // A port number other than 1 or 2 leaves the previous port name in place.
    if (a.port == 1 || a.port == 2)
        g.SetCell(1, 0, a.port == 1 ? "COM1" : "COM2");
    g.SetCell(1, 1, QString::number(a.baud));
    if (a.state < std::size(kStates))
        g.SetCell(1, 2, Tr(english, kStates[a.state].russian, kStates[a.state].english));
    // Both conversions use the same scratch data, so each returns its own text before the next
    // begins.
    SetCellIf(g, 1, 3, LatLon(main.Data, 'B', a.latitude));
    SetCellIf(g, 1, 4, LatLon(main.Data, 'L', a.longitude));
    SetCellIf(g, 1, 5, FixedText(a.altitude, 3));
}

void ShowReply9A(Packet9AForm& window, const CorrectionsAnswer& a) {
    if (const auto t = CorrectionTimeText(a.glonassTime.Value()))
        window.LabeledEdit1->setText(*t);
    if (const auto t = CorrectionTimeText(a.gpsTime.Value()))
        window.LabeledEdit2->setText(*t);
    StringGrid& g = *window.StringGrid1;
    // Rows beyond this answer's records keep what an earlier one wrote.
    const size_t shown = std::min<size_t>(Packet9AForm::kRecordRows, a.records.size());
    // Row 0 is left alone: record 0 goes to row 1 and is numbered 1. Records beyond kRecordRows
    // are not shown.
    for (size_t i = 0; i < shown; ++i) {
        const CorrectionRecord& r = a.records[i];
        const int row = static_cast<int>(i) + 1;
        g.SetCell(0, row, QString::number(row));
        g.SetCell(1, row, r.system == 0 ? "GPS" : "GLN");
        g.SetCell(2, row, QString::number(r.satellite));
        SetCellIf(g, 3, row, FixedText(r.prc, 2));
        SetCellIf(g, 4, row, FixedText(r.rrc, 2));
        g.SetCell(5, row, QString::number(r.iod));
        // The integer counts hundredths, so 250 shows as 2.50.
        SetCellIf(g, 6, row, FixedText(r.udre * 0.01, 2));
    }
}

void InstallDiffCorrectionForwards(BinrDecoder& decoder, ComPortModuleForm& main,
                                   Packet1C1D_730F_55Form& dialog, Packet9AForm& window) {
    ComPortModuleForm* m = &main;
    Packet1C1D_730F_55Form* d = &dialog;
    Packet9AForm* w = &window;
    // The language is read when a frame arrives, so a change applies from the next answer without
    // registering again.
    decoder.OnForwarded(0x73, [m, d](const ReceivedFrame& f) {
        if (const auto a = ParseTimeReference(f))
            ShowReply73(*d, *a, m->Mode.LanguageEnglish == 1);
    });
    decoder.OnForwarded(0x55, [m, d](const ReceivedFrame& f) {
        if (const auto a = ParseCorrectionParameters(f))
            ShowReply55(*d, *a, m->Mode.LanguageEnglish == 1, *m);
    });
    decoder.OnForwarded(0x9A, [m, w](const ReceivedFrame& f) {
        if (const auto a = ParseCorrections(f))
            ShowReply9A(*w, *a);
        else
            m->CountReceptionError();
    });
}

} // namespace zc
