/*
 * Turns the data of the time answers into texts and registers the handlers that put them into the
 * dialogs. For 0x46 the data passes through a parsed struct before it is formatted; 0x4A and 0x4B
 * are formatted straight from their byte offsets into one optional text per grid row. Formatting
 * the time zone borrows the main form's SharedData: it stores a time of week there, runs the
 * calendar conversion and reads the result back, so the earlier contents of those members are
 * lost. The 0xEB frame is passed on whole to its dialog.
 */
#include "decoder/TimeParameters.h"

#include <cmath>
#include <cstdlib>

#include "core/CPModuleMainForm.h"
#include "core/Conversions.h"
#include "decoder/AnswerText.h"
#include "decoder/BinrDecoder.h"
#include "dialogs/Packet23_46.h"
#include "dialogs/Packet2A_4A.h"
#include "dialogs/Packet2B_4B.h"
#include "dialogs/PacketDB_EB.h"

namespace zc {

namespace {

QString Hex(unsigned v) {
    return QString::number(v, 16).toUpper();
}

} // namespace

std::optional<QString> ScientificText(double v) {
    if (!std::isfinite(v))
        return std::nullopt;
    return FormatText("%e", v);
}

TimeZoneAnswer ParseTimeZone(const FrameView& d) {
    TimeZoneAnswer a;
    a.seconds = d.U32(0);
    a.day = d.U8(4);
    a.month = d.U8(5);
    a.year = d.U16(6);
    a.hours = d.I8(8);
    a.minutes = d.I8(9);
    return a;
}

QString ZoneOffsetText(int8_t hours, int8_t minutes) {
    // Both parts are signed and summed before splitting, so -3 h -30 min gives -210, then q = -3
    // and r = -30, shown as "-03:30". The int8_t inputs keep the sum within -7808 to 7747, which
    // int16_t holds.
    const int m = static_cast<int16_t>(hours * 60 + minutes);
    const int q = m / 60;
    const int r = m % 60;
    QString h;
    // Division truncates toward zero, so an offset under one hour loses its sign in q. It is taken
    // from r instead: -30 minutes gives q = 0, r = -30 and "-00:30".
    if (q == 0)
        h = r < 0 ? QStringLiteral("-00") : QStringLiteral("+00");
    else
        h = (q < 0 ? QStringLiteral("-") : QStringLiteral("+")) + TwoDigits(std::abs(q));
    return h + ":" + TwoDigits(std::abs(r));
}

TimeZoneTexts FormatTimeZone(const TimeZoneAnswer& a, SharedData& scratch) {
    // The seconds as milliseconds of a time of week, formed in 32 bits as the receiver's own
    // software does; only the time of day of the conversion is used.
    const uint32_t ms = a.seconds * 1000u;
    // The conversion takes its input from scratch and leaves its result there, so this store must
    // come before the call and the Cal members may be read after it.
    scratch.GpsTimeOfWeek = Float80FromLongDouble(static_cast<long double>(ms));
    GpsTimeToCalendar(scratch);
    TimeZoneTexts t;
    t.time = TwoDigits(scratch.CalHour) + ":" + TwoDigits(scratch.CalMinute) + ":" +
             TwoDigits(scratch.CalSecond);
    // The date comes from the answer's own fields, not from the conversion. The year is not
    // padded.
    t.date = TwoDigits(a.day) + "." + TwoDigits(a.month) + "." + QString::number(a.year);
    t.offset = ZoneOffsetText(a.hours, a.minutes);
    return t;
}

std::array<std::optional<QString>, 9> FormatIonoParams(const FrameView& d) {
    std::array<std::optional<QString>, 9> rows;
    // Eight 4-byte floats fill offsets 0 to 31, which puts the last row's byte at 32.
    for (size_t i = 0; i < 8; ++i)
        rows[i] = ScientificText(d.F32(4 * i));
    rows[8] = Hex(d.U8(32));
    return rows;
}

std::array<std::optional<QString>, 12> FormatUtcParams(const FrameView& d) {
    // Fields are packed without padding, so the double at 33 directly follows the 16-bit value at
    // 31. List position decides the grid row: inserting an entry moves every later one down.
    return {ScientificText(d.F64(0)),
            ScientificText(d.F64(8)),
            QString::number(d.I32(16)),
            QString::number(d.U16(20)),
            QString::number(d.I16(22)),
            QString::number(d.U16(24)),
            QString::number(d.U16(26)),
            QString::number(d.I16(28)),
            Hex(d.U8(30)),
            QString::number(d.U16(31)),
            ScientificText(d.F64(33)),
            Hex(d.U8(41))};
}

std::array<std::optional<QString>, 9> FormatGlonassTime(const FrameView& d) {
    auto fixed8 = [](float v) { return FixedText(v, 8); };
    return {ScientificText(d.F64(0)),
            ScientificText(d.F32(8)),
            QString::number(d.I16(12)),
            FormatText("%04d", d.I8(14)),
            QString::number(d.I8(15)),
            QString::number(d.I8(16)),
            fixed8(d.F32(17)),
            fixed8(d.F32(21)),
            QString::number(d.I8(25))};
}

void InstallTimeParameterAnswers(BinrDecoder& decoder, ComPortModuleForm& main,
                                 Packet23_46Form& timeZone, Packet2A_4AForm& iono,
                                 Packet2B_4BForm& utc, PacketDB_EBForm& glonassTime) {
    // The handlers below capture plain pointers, so the forms must outlive every call the decoder
    // makes to them.
    ComPortModuleForm* m = &main;
    Packet23_46Form* tz = &timeZone;
    Packet2A_4AForm* io = &iono;
    Packet2B_4BForm* ut = &utc;
    PacketDB_EBForm* gl = &glonassTime;
    decoder.OnAnswer(0x46, [m, tz](const Answer& a) {
        const TimeZoneTexts t = FormatTimeZone(ParseTimeZone(a.data), m->Data);
        tz->LabeledEdit3->setText(t.time);
        tz->LabeledEdit4->setText(t.date);
        tz->LabeledEdit5->setText(t.offset);
        tz->GroupBox1->setVisible(true);
    });
    decoder.OnAnswer(0x4A, [io](const Answer& a) {
        WriteValueColumn(*io->StringGrid1, FormatIonoParams(a.data));
        io->Periodic->AnswerAccepted();
    });
    decoder.OnAnswer(0x4B, [ut](const Answer& a) {
        WriteValueColumn(*ut->StringGrid1, FormatUtcParams(a.data));
        ut->Periodic->AnswerAccepted();
    });
    decoder.OnForwarded(0xEB, [gl](const ReceivedFrame& f) { gl->ShowReplyEB(f); });
}

} // namespace zc
