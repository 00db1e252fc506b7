/*
 * Turns accepted NMEA sentences into text in the main grid and in whichever dialogs were supplied.
 * The assembler calls DecodeNmeaSentence; Decode logs the line, finds its type from the address
 * and runs the matching parser, which reads the fields in order into an answer struct without
 * touching a window. The answer is then written out, and an optional left empty in it keeps the
 * text already shown. An RZA answer can do more: when it confirms a port change, ShowRza may move
 * our own link to the new rate and protocol.
 */
#include "nmea/NmeaDecoder.h"

#include <QComboBox>

#include <charconv>
#include <cmath>
#include <memory>
#include <numbers>

#include "core/CPModuleMainForm.h"
#include "core/LOG_WND.h"
#include "core/Settings.h"
#include "dialogs/Packet0b_50.h"
#include "nmea/ProfferCRMSS.h"
#include "nmea/ProfferMSK.h"
#include "nmea/ProfferPORZC.h"
#include "nmea/ProfferPORZP_M.h"
#include "nmea/ProfferPORZP_S.h"
#include "nmea/ProfferPORZP_T.h"
#include "platform/Messages.h"

namespace zc {

namespace {

constexpr char kDegreeSign[] = "\xB0"; // code page 1251
// A knot is 1.852 km/h, and dividing by 3.6 gives about 0.5144 m/s.
constexpr double kKnotsToMetresPerSecond = 1.852 * (1 / 3.6);

// The RZA baud texts that stand for a standard rate, tested in this order by their first
// characters.
constexpr int32_t kRzaRates[] = {4800,  9600,   14400,  19200,  38400, 56000,
                                 57600, 115200, 230400, 460800, 921600};
constexpr size_t kRzaBaudRoom = 7;
// The port dialog's protocol list in NMEA mode has five items; these two switch our link.
constexpr int kNmeaProtocolItems = 5;
constexpr int kProtocolItemNmea = 1;
constexpr int kProtocolItemBinr = 3;

// std::from_chars takes a leading "-" but no "+", so the plus goes first. A lone "+" is kept and
// then fails to parse.
std::string_view WithoutPlus(std::string_view s) {
    return s.size() > 1 && s[0] == '+' ? s.substr(1) : s;
}

// A decimal number with "." as the separator, the whole text and finite; none otherwise.
std::optional<double> ParseNumber(std::string_view s) {
    s = WithoutPlus(s);
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Requiring the end of the text refuses "12.5M", of which from_chars would read only the
    // number. The isfinite test is needed because from_chars also reads "inf" and "nan".
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// As ParseNumber, the whole text must be the number; one beyond the range of int gives none.
std::optional<int> ParseInteger(std::string_view s) {
    s = WithoutPlus(s);
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return v;
}

std::string Fixed3(double v) {
    // Room for any finite double: up to 309 digits before the point, a sign, the point and three
    // decimals.
    char buf[400];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

// Makes an empty field "none", so the window keeps its last value instead of being blanked.
std::optional<std::string> NonEmpty(std::string_view s) {
    if (s.empty())
        return std::nullopt;
    return std::string(s);
}

// The text with the degree sign after its first `at` characters (or at its end), followed by
// the hemisphere letter.
std::string WithDegreeSign(std::string_view text, size_t at, std::string_view hemisphere) {
    // substr throws when its start lies beyond the text, so a short field gets the sign at its
    // end.
    at = std::min(at, text.size());
    std::string out;
    out.reserve(text.size() + hemisphere.size() + 1);
    out.append(text.substr(0, at));
    out.append(kDegreeSign);
    out.append(text.substr(at));
    out.append(hemisphere);
    return out;
}

// "hhmmss..." as "hh:mm:ss", "ddmmyy" as "dd.mm.yy"; none for a text of fewer than six
// characters.
std::optional<std::string> SixWithMarks(std::string_view s, char mark) {
    if (s.size() < 6)
        return std::nullopt;
    // Anything behind the sixth character is dropped: "123519.00" with ":" gives "12:35:19".
    return std::string{s[0], s[1], mark, s[2], s[3], mark, s[4], s[5]};
}

} // namespace

// ---- Parsing ---------------------------------------------------------------------------------

NmeaType NmeaSentenceType(const char* line, int length) {
    // The address must stand before the "*": "$", five characters, then at most "*hh" CR LF.
    if (length < 1 + 5 + kNmeaClosingLength)
        return NmeaType::Other;
    struct Name {
        char text[4];
        NmeaType type;
    };
    static constexpr Name kNames[] = {
        {"GGA", NmeaType::GGA}, {"RMC", NmeaType::RMC}, {"RZA", NmeaType::RZA},
        {"RZD", NmeaType::RZD}, {"RZE", NmeaType::RZE}, {"RZC", NmeaType::RZC},
        {"MSK", NmeaType::MSK}, {"MSS", NmeaType::MSS}, {"RZP", NmeaType::RZP},
    };
    // Skips "$" and the two talker letters, so "$GPGGA" and "$GNGGA" are the same type.
    const char* t = line + 3;
    for (const Name& n : kNames)
        if (t[0] == n.text[0] && t[1] == n.text[1] && t[2] == n.text[2])
            return n.type;
    return NmeaType::Other;
}

GgaAnswer ParseGga(const char* line, int length) {
    GgaAnswer a;
    NmeaFieldReader r(line, length);
    // Skip leaves the last field it read in Field(), so this stops on field 7, the satellites in
    // use; the Skip(2) below then reaches field 9, the altitude.
    if (!r.Skip(7))
        return a;
    a.satellites = NonEmpty(r.Field());
    if (!r.Skip(2))
        return a;
    if (const auto v = ParseNumber(r.Field()))
        a.altitude = Fixed3(*v);
    return a;
}

// Reads the fields strictly in sentence order. When a field overruns the reader's limit, the parts
// found so far are returned and the rest stay empty.
RmcAnswer ParseRmc(const char* line, int length) {
    RmcAnswer a;
    NmeaFieldReader r(line, length);
    if (!r.Next())
        return a;
    a.time = SixWithMarks(r.Field(), ':');
    if (!r.Skip(2))
        return a;
    // Copied because Field() views the reader's own buffer, which the next read, for the
    // hemisphere, overwrites. The longitude below is copied for the same reason.
    const std::string latitude(r.Field());
    if (!r.Next())
        return a;
    // Shown only with both parts present. "5545.123" and "N" give 55, the degree sign, then
    // "45.123N".
    if (!latitude.empty() && !r.Field().empty())
        a.latitude = WithDegreeSign(latitude, 2, r.Field());
    if (!r.Next())
        return a;
    const std::string longitude(r.Field());
    if (!r.Next())
        return a;
    if (!longitude.empty() && !r.Field().empty()) {
        // Three digits of degrees; one leading "0" goes.
        const std::string_view l(longitude);
        const size_t at = std::min<size_t>(3, l.size());
        // Dropping the zero moves the degree sign one place left: "01131.000" becomes "1131.000"
        // with the sign after two characters, while "13130.500" keeps it after three.
        a.longitude = l[0] == '0' ? WithDegreeSign(l.substr(1), at - 1, r.Field())
                                  : WithDegreeSign(l, at, r.Field());
    }
    if (!r.Next())
        return a;
    const std::optional<double> knots = ParseNumber(r.Field());
    if (!r.Next())
        return a;
    // The course runs clockwise from north, so the cosine gives the north part and the sine the
    // east part. 10 knots on course 90 is 5.144 m/s, shown as "0.000" north and "5.144" east.
    // Without both numbers neither part is set.
    if (const std::optional<double> course = ParseNumber(r.Field()); knots && course) {
        const double v = *knots * kKnotsToMetresPerSecond;
        const double c = *course * (std::numbers::pi / 180.0);
        a.velocityNorth = Fixed3(v * std::cos(c));
        a.velocityEast = Fixed3(v * std::sin(c));
    }
    if (!r.Next())
        return a;
    a.date = SixWithMarks(r.Field(), '.');
    return a;
}

RzaAnswer ParseRza(const char* line, int length) {
    RzaAnswer a;
    NmeaFieldReader r(line, length);
    if (!r.Next())
        return a;
    a.port = std::string(r.Field().substr(0, 1));
    if (!r.Next())
        return a;
    a.baud = std::string(r.Field());
    if (!r.Next())
        return a;
    a.protocol = std::string(r.Field().substr(0, 1));
    // Set once all three reads succeed. A field missing behind the "*" reads as empty and still
    // succeeds, so this stays false only when a field overruns the reader's limit.
    a.complete = true;
    return a;
}

// Finds the rate our link should take from the answered text. "9600.0" begins with a listed rate
// and gives 9600; "2400" matches none and is read as a number, 2400; "0", an empty text or one of
// more than seven characters gives none.
std::optional<int32_t> RzaRetargetBaud(std::string_view baud) {
    if (baud.empty() || baud.size() > kRzaBaudRoom)
        return std::nullopt;
    for (const int32_t rate : kRzaRates) {
        // Holds any int32_t with its sign (11 characters), so the conversion cannot fail and ec
        // needs no test.
        char digits[12];
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, rate);
        const std::string_view d(digits, static_cast<size_t>(end - digits));
        if (baud.substr(0, d.size()) == d)
            return rate;
    }
    const std::optional<int> v = ParseInteger(baud);
    if (!v || *v <= 0)
        return std::nullopt;
    return *v;
}

RzdAnswer ParseRzd(const char* line, int length) {
    RzdAnswer a;
    NmeaFieldReader r(line, length);
    if (!r.Skip(2) || r.Field().empty())
        return a;
    a.rms = StripLeadingZeros(r.Field());
    return a;
}

std::string StripLeadingZeros(std::string_view text) {
    size_t i = 0;
    // Keeps the last character and a zero right before the point: "0012.5" gives "12.5", "000.7"
    // gives "0.7" and "000" gives "0".
    while (i + 1 < text.size() && text[i] == '0' && text[i + 1] != '.')
        ++i;
    return std::string(text.substr(i));
}

RzeAnswer ParseRze(const char* line, int length) {
    RzeAnswer a;
    NmeaFieldReader r(line, length);
    if (r.Skip(10))
        a.equipmentId = NonEmpty(r.Field());
    return a;
}

RzcAnswer ParseRzc(const char* line, int length) {
    RzcAnswer a;
    NmeaFieldReader r(line, length);
    // A failed read keeps the fields already stored but leaves complete unset, which Decode uses
    // to decide whether to show the answer group.
    for (auto& f : a.fields) {
        if (!r.Next())
            return a;
        f = NonEmpty(r.Field());
    }
    a.complete = true;
    return a;
}

MskAnswer ParseMsk(const char* line, int length) {
    MskAnswer a;
    NmeaFieldReader r(line, length);
    for (auto& f : a.fields) {
        if (!r.Next())
            return a;
        f = NonEmpty(r.Field());
    }
    return a;
}

MssAnswer ParseMss(const char* line, int length) {
    MssAnswer a;
    NmeaFieldReader r(line, length);
    for (auto& f : a.fields) {
        if (!r.Next())
            return a;
        // Stored even when empty, unlike in the other array parsers, so an empty field here clears
        // its cell.
        f = std::string(r.Field());
    }
    // The fifth field is the channel, which selects the grid column in Decode.
    a.channel = ParseInteger(a.fields[4]);
    return a;
}

RzpAnswer ParseRzp(const char* line, int length) {
    RzpAnswer a;
    NmeaFieldReader r(line, length);
    if (!r.Next() || r.Field().empty())
        return a;
    // The first field's first character selects the dialog; a.fields starts with the field after
    // it.
    a.subtype = r.Field()[0];
    for (auto& f : a.fields) {
        if (!r.Next())
            return a;
        f = NonEmpty(r.Field());
    }
    return a;
}

// ---- Writing the windows ---------------------------------------------------------------------

namespace {

// Does nothing without a grid or without a text, so callers pass both on untested.
void SetCellIf(StringGrid* g, int column, int row, const std::optional<std::string>& text) {
    if (g && text)
        g->SetCell(column, row, NmeaFieldText(*text));
}

void SetTextIf(LabeledEdit* e, const std::optional<std::string>& text) {
    if (e && text)
        e->setText(NmeaFieldText(*text));
}

} // namespace

NmeaDecoder::NmeaDecoder(ComPortModuleForm& main, const NmeaForms& forms)
    : main_(main), forms_(forms) {}

void NmeaDecoder::DecodeNmeaSentence() {
    // Keeps the length within the line buffer whatever the shared receive state holds.
    const int length = std::clamp<int32_t>(main_.Rx.NmeaLineLength, 0, kNmeaLineSize);
    Decode(main_.Rx.NmeaLine.data(), length);
}

void NmeaDecoder::Decode(const char* line, int length) {
    // Logged before the type is known, so sentences that are not decoded, and those met during the
    // baud search, appear as well.
    if (forms_.log)
        forms_.log->AddSentence(line, length);
    const NmeaType type = NmeaSentenceType(line, length);
    StringGrid* grid = main_.StringGridMain;
    switch (type) {
    case NmeaType::GGA:
    case NmeaType::RMC:
        // The sentence that ends the search is used only as proof of the rate; its values are not
        // shown.
        if (main_.Conn.AutoBaudRunning) {
            // The first position sentence at the rate being tried ends the search.
            main_.AutoBaudFound(false);
            return;
        }
        if (type == NmeaType::GGA) {
            const GgaAnswer a = ParseGga(line, length);
            SetCellIf(grid, 7, 2, a.satellites);
            SetCellIf(grid, 3, 2, a.altitude);
        } else {
            const RmcAnswer a = ParseRmc(line, length);
            SetCellIf(grid, 1, 1, a.time);
            SetCellIf(grid, 3, 0, a.latitude);
            SetCellIf(grid, 3, 1, a.longitude);
            SetCellIf(grid, 5, 0, a.velocityNorth);
            SetCellIf(grid, 5, 1, a.velocityEast);
            SetCellIf(grid, 1, 0, a.date);
        }
        return;
    case NmeaType::RZA:
        ShowRza(ParseRza(line, length));
        return;
    case NmeaType::RZD:
        SetCellIf(grid, 1, 2, ParseRzd(line, length).rms);
        return;
    case NmeaType::RZE:
        SetCellIf(grid, 7, 0, ParseRze(line, length).equipmentId);
        return;
    case NmeaType::RZC:
        if (ProfferPORZCForm* d = forms_.criteria) {
            const RzcAnswer a = ParseRzc(line, length);
            // Edit k receives field k, so AnswerEdits must keep the sentence's field order and
            // list no more edits than there are fields.
            const auto edits = d->AnswerEdits();
            for (size_t k = 0; k < edits.size(); ++k)
                SetTextIf(edits[k], a.fields[k]);
            if (a.complete)
                d->GroupBox2->setVisible(true);
        }
        return;
    case NmeaType::MSK:
        if (ProfferMSKForm* d = forms_.beacon) {
            const MskAnswer a = ParseMsk(line, length);
            // In the order of the sentence's fields, not of the edits' numbers: the sixth field
            // goes to LabeledEdit7.
            LabeledEdit* const edits[] = {d->LabeledEdit1, d->LabeledEdit2, d->LabeledEdit3,
                                          d->LabeledEdit4, d->LabeledEdit5, d->LabeledEdit7};
            for (size_t k = 0; k < std::size(edits); ++k)
                SetTextIf(edits[k], a.fields[k]);
        }
        return;
    case NmeaType::MSS:
        if (ProfferCRMSSForm* d = forms_.beaconStatus) {
            const MssAnswer a = ParseMss(line, length);
            StringGrid* g = d->StringGrid1;
            // Column 0 holds the titles; a channel without a column of its own is ignored.
            if (!a.channel || *a.channel < 1 || *a.channel >= g->columnCount())
                return;
            for (int row = 1; row <= 5; ++row)
                g->SetCell(*a.channel, row, NmeaFieldText(a.fields[static_cast<size_t>(row - 1)]));
        }
        return;
    case NmeaType::RZP: {
        const RzpAnswer a = ParseRzp(line, length);
        if (a.subtype == 'T' && forms_.receiverTest) {
            for (int row = 1; row <= 4; ++row)
                SetCellIf(forms_.receiverTest->StringGrid1, 1, row,
                          a.fields[static_cast<size_t>(row - 1)]);
        } else if (a.subtype == 'M' && forms_.receiverMode) {
            ProfferPORZP_MForm* d = forms_.receiverMode;
            // The field right after the subtype goes to LabeledEdit5, the next four to
            // LabeledEdit1 to LabeledEdit4.
            LabeledEdit* const edits[] = {d->LabeledEdit5, d->LabeledEdit1, d->LabeledEdit2,
                                          d->LabeledEdit3, d->LabeledEdit4};
            for (size_t k = 0; k < std::size(edits); ++k)
                SetTextIf(edits[k], a.fields[k]);
        } else if (a.subtype == 'S' && forms_.synchronisation) {
            for (int row = 1; row <= 4; ++row)
                SetCellIf(forms_.synchronisation->StringGrid1, 1, row,
                          a.fields[static_cast<size_t>(row - 1)]);
        }
        return;
    }
    case NmeaType::Other:
        return;
    }
}

// Shows the port answer, then, if the dialog had sent a change, reports it and may retarget our
// own link. Each early return leaves the link and its settings untouched.
void NmeaDecoder::ShowRza(const RzaAnswer& a) {
    Packet0b_50Form* d = forms_.portSettings;
    if (!d)
        return;
    if (d->Panel1)
        d->Panel1->setVisible(true);
    SetTextIf(d->LabeledEdit1, a.port);
    SetTextIf(d->LabeledEdit2, a.baud);
    SetTextIf(d->LabeledEdit3, a.protocol);
    // Past this test a.baud holds a text, since ParseRza sets complete only after storing all
    // three fields; the dereference further down relies on it.
    if (!a.complete || d->ChangeSent != 1)
        return;

    // Russian in both languages.
    TheMessages().show("OK",
                       QString::fromUtf8("Настройки порта ") + "COM" + d->LabeledEdit1->text() +
                           QString::fromUtf8(" изменены!"),
                       MsgIcon::None);
    // The selections of what was sent decide whether our own link follows.
    if (d->ComboBoxPort->currentIndex() != 0)
        return;
    const std::optional<int32_t> rate = RzaRetargetBaud(*a.baud);
    if (!rate)
        return; // a rate the link cannot be set to leaves it as it is

    // The dialog, the settings and the main grid all get the rate that was understood, not the
    // text received: "009600" is shown as "9600".
    const QString text = QString::number(*rate);
    d->LabeledEdit2->setText(text);
    main_.Settings.BaudRate = *rate;
    main_.StringGridMainF->SetCell(0, 2, text);
    // The indexes below have their meaning only in the five-item list. Without such a list the
    // rate still changes, but parity and protocol stay as they are.
    if (auto* protocol = d->findChild<QComboBox*>("ComboBoxProtocol");
        protocol && protocol->count() == kNmeaProtocolItems) {
        // Parity, protocol, the ProtocolIsNmea flag and the grid text describe one choice and
        // change together; any item but these two leaves all four alone.
        if (protocol->currentIndex() == kProtocolItemNmea) {
            main_.Settings.Parity = 0;
            main_.Settings.Protocol = 0;
            SettingsForm::ProtocolIsNmea = 1;
            main_.StringGridMainF->SetCell(0, 3, "NMEA");
        } else if (protocol->currentIndex() == kProtocolItemBinr) {
            main_.Settings.Parity = 1;
            main_.Settings.Protocol = 1;
            SettingsForm::ProtocolIsNmea = 0;
            main_.StringGridMainF->SetCell(0, 3, "BINR");
        }
    }
    // The stop comes after the new settings, as the worker that carries it out would find them:
    // a link that now speaks BINR gets the cancel of the periodic outputs first.
    main_.StopAfterPortChange();
    main_.ApplyLayoutAndLanguage();
    // Comes last, once the old link has been told to stop and the new settings are stored.
    main_.RestartLinkLater();
}

std::function<void(int count)> MakeNmeaReceiveHook(ComPortModuleForm& main,
                                                   const NmeaForms& forms) {
    // Shared because std::function needs a callable it can copy; every copy of the hook then uses
    // the same decoder. The main form is held by reference and must outlive the hook.
    auto decoder = std::make_shared<NmeaDecoder>(main, forms);
    return [&main, decoder](int count) { AssembleNmeaSentence(main.Rx, *decoder, count); };
}

} // namespace zc
