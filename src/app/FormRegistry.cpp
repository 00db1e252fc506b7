/*
 * Owns the main window, the dialogs and the decoder, and wires them together. The main window is
 * made in the constructor; the dialogs follow at once or are put off to a DialogDeferral, which
 * waits for the first paint, an input or a timer. Whichever comes first leads to CreateDialogs,
 * which does its work once: forms, then the decoder, then the answer handlers that refer to both,
 * and last the hooks through which the main window passes on received data. Until then the dialog
 * pointers may be null, so code reached earlier tests them or calls CreateDialogs first.
 * Destruction starts by cutting the hooks.
 */
#include "app/FormRegistry.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include "dialogs/Packet26_54.h"
#include "dialogs/Packet0b_50.h"
#include "dialogs/Packet11_43.h"
#include "dialogs/Packet1b_70.h"
#include "dialogs/Packet01.h"
#include "dialogs/Packet0d_51.h"
#include "dialogs/Packet12_47.h"
#include "dialogs/Packet13_41.h"
#include "dialogs/Packet17_42.h"
#include "dialogs/Packet18_4849.h"
#include "core/Settings.h"
#include "dialogs/Packet39_87.h"
#include "dialogs/Packet37_8441.h"
#include "dialogs/Packet27_88.h"
#include "service/PacketD0.h"
#include "service/PacketD1B4_C4.h"
#include "dialogs/Packet24_52.h"
#include "service/PacketD3_E3.h"
#include "service/Packet16_56.h"
#include "service/PacketD6_E6.h"
#include "dialogs/Packet2A_4A.h"
#include "dialogs/Packet23_46.h"
#include "dialogs/Packet2B_4B.h"
#include "dialogs/Packet32_89.h"
#include "dialogs/Packet21_60.h"
#include "dialogs/PacketB2_C2.h"
#include "dialogs/PacketD7_E7.h"
#include "transfer/Packet20_40.h"
#include "decoder/AlmanacAnswer.h"
#include "decoder/EphemerisAnswer.h"
#include "transfer/Packet19_49.h"
#include "transfer/ALM_Memo.h"
#include "transfer/EFM_Memo.h"
#include "dialogs/PacketB1_C1.h"
#include "dialogs/Packet25_53.h"
#include "dialogs/Packet38_85.h"
#include "dialogs/PacketD4_E4.h"
#include "service/PacketF0_F1.h"
#include "transfer/UserPacket.h"
#include "transfer/UserPacketOtvet.h"
#include "nmea/PKI_Control.h"
#include "core/LOG_WND.h"
#include "nmea/ProfferPKON1.h"
#include "service/Packeta0_a1Tab.h"
#include "dialogs/Packet1E_74.h"
#include "dialogs/Packet1F_72.h"
#include "dialogs/Packeta2_a3.h"
#include "nmea/ProfferPORZP_T.h"
#include "nmea/ProfferCRMSS.h"
#include "nmea/ProfferMSK.h"
#include "nmea/ProfferPORZP_M.h"
#include "nmea/ProfferPORZP_S.h"
#include "nmea/ProfferPORZC.h"
#include "nmea/ProfferProizvol.h"
#include "nmea/ProfferPONAV.h"
#include "service/Packet9c_9d.h"
#include "dialogs/Packet5C_5D.h"
#include "dialogs/Packet35_93.h"
#include "dialogs/Packet30_44.h"
#include "dialogs/Packet31_61.h"
#include "dialogs/Packet24_52_ris.h"
#include "dialogs/Packet1C1D_730F_55.h"
#include "service/Packet1D.h"
#include "core/About.h"
#include "service/PacketEA_DA.h"
#include "service/PacketDD_ED.h"
#include "service/ServiceAnswers.h"
#include "dialogs/PacketDB_EB.h"
#include "service/Packet9A.h"
#include "core/Status.h"
#include "decoder/BinrDecoder.h"
#include "decoder/ExtraParameters.h"
#include "decoder/LinkAnswers.h"
#include "decoder/MainPreferences.h"
#include "decoder/ReceiverTest.h"
#include "dialogs/DialogContext.h"
#include "decoder/StateVector.h"
#include "decoder/BinrMode.h"
#include "decoder/SatelliteUse.h"
#include "decoder/ChannelStatus.h"
#include "decoder/ChannelMeasurements.h"
#include "decoder/Solution.h"
#include "decoder/DatumParams.h"
#include "decoder/DelayCalibrationAnswer.h"
#include "decoder/TimeScaleAnswers.h"
#include "decoder/TimeParameters.h"
#include "decoder/UserPacketAnswer.h"
#include "decoder/DopForecast.h"
#include "decoder/DiffCorrections.h"
#include "decoder/VisibleSatellites.h"
#include "decoder/SatelliteReplies.h"
#include "nmea/NmeaDecoder.h"
#include "decoder/PkiAnswer.h"

// The pictures are compiled into this library; the forms load them from the main window on.
static void InitResources() { Q_INIT_RESOURCE(resources); }

namespace zc {

namespace {

// A function of its own so that the constructor can use it in its initializer list and still have
// the resources registered before the window's constructor runs.
std::unique_ptr<ComPortModuleForm> MakeMainWindow(const MainWindowOptions& options) {
    InitResources();
    return std::make_unique<ComPortModuleForm>(options);
}

// Until the dialogs exist: the main window's first paint asks for them once the paint is done,
// and any input to any window makes them at once, before the input is handled.
class DialogDeferral : public QObject {
public:
    // Needs a running QApplication and keeps references to the registry and the main window, so it
    // must not act after either is gone. The timer has this object as its context and is therefore
    // dropped with it; if the dialogs exist when it fires, CreateDialogs simply returns.
    DialogDeferral(FormRegistry& forms, QWidget& main) : forms_(forms), main_(main) {
        // A filter on the application object sees events before the objects they are meant for,
        // which is how input to any window is caught.
        qApp->installEventFilter(this);
        // Should no paint come (a window never exposed), the dialogs do not wait for long.
        QTimer::singleShot(500, this, [this] { forms_.CreateDialogs(); });
    }
    ~DialogDeferral() override { Stop(); }
    // May be called repeatedly: from CreateDialogs and again from the destructor. The destructor
    // can run after the application object is gone, hence the test of qApp. Setting queued_ keeps
    // a later paint from queuing another call.
    void Stop() {
        if (qApp) qApp->removeEventFilter(this);
        queued_ = true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
        case QEvent::Paint:
            // Paints of child widgets and other windows do not count, and queued_ limits the main
            // window to one request however often it repaints.
            if (watched == &main_ && !queued_) {
                queued_ = true;
                // A direct call would build the dialogs inside the paint event and hold up the
                // window's first appearance. Queued, it runs from the event loop after the paint
                // has returned, and it is discarded if this object is destroyed first.
                QMetaObject::invokeMethod(this, [this] { forms_.CreateDialogs(); },
                                          Qt::QueuedConnection);
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        // This event comes ahead of the handling of a shortcut, so the dialogs exist by the time a
        // shortcut wants to open one.
        case QEvent::ShortcutOverride:
        case QEvent::Wheel:
            forms_.CreateDialogs();  // ends this filter; the event then goes on as usual
            break;
        default:
            break;
        }
        // False lets the event go on to its target; the filter only watches and consumes nothing.
        return false;
    }

private:
    FormRegistry& forms_;
    QWidget& main_;
    bool queued_ = false;
};

}  // namespace

FormRegistry::FormRegistry(const MainWindowOptions& options, Dialogs when)
    : main_(MakeMainWindow(options)) {
    ComPortModuleForm& main = *main_;
    // The window gets its host before any dialog exists, so a request through it can arrive while
    // the dialogs are still put off.
    main.SetDialogHost(this);
    // Comes before CreateDialogs because the forms built there depend on this context.
    InstallDialogContext(main);  // the dialogs' scale, language and opener ticks
    if (when == Dialogs::Now)
        CreateDialogs();
    else
        deferral_ = std::make_unique<DialogDeferral>(*this, main);
}

// Can be called from any of the triggers, in any order and more than once; the first call does the
// work and later ones return at once.
void FormRegistry::CreateDialogs() {
    // decoder_ marks finished forms, but it is set only after the last of them. creating_ covers
    // the time before that, when a form's constructor could lead back here and would otherwise
    // start a second set.
    if (decoder_ || creating_) return;
    creating_ = true;
    // Stopped but not destroyed: this call may come from the deferral's own event filter or timer,
    // and deleting it would pull the object from under its running method.
    if (deferral_) static_cast<DialogDeferral*>(deferral_.get())->Stop();
    ComPortModuleForm& main = *main_;
    // Add takes over the form, and the pointer kept in the member does not own it. The order here
    // also decides the order of destruction, which is the reverse. A new form belongs in this
    // block, ahead of the decoder, so that the calls below can dereference it.
    Packet26_54 = Add(std::make_unique<Packet26_54Form>(main));
    Packet0b_50 = Add(std::make_unique<Packet0b_50Form>(main));
    Packet11_43 = Add(std::make_unique<Packet11_43Form>(main));
    Packet1b_70 = Add(std::make_unique<Packet1b_70Form>(main));
    Packet01 = Add(std::make_unique<Packet01Form>(main));
    Packet0d_51 = Add(std::make_unique<Packet0d_51Form>(main));
    Packet12_47 = Add(std::make_unique<Packet12_47Form>(main));
    Packet13_41 = Add(std::make_unique<Packet13_41Form>(main));
    Packet17_42 = Add(std::make_unique<Packet17_42Form>(main));
    Packet18_4849 = Add(std::make_unique<Packet18_4849Form>(main));
    Settings = Add(std::make_unique<SettingsForm>(main));
    Packet39_87 = Add(std::make_unique<Packet39_87Form>(main));
    Packet37_8441 = Add(std::make_unique<Packet37_8441Form>(main));
    Packet27_88 = Add(std::make_unique<Packet27_88Form>(main));
    PacketD0 = Add(std::make_unique<PacketD0Form>(main));
    PacketD1B4_C4 = Add(std::make_unique<PacketD1B4_C4Form>(main));
    Packet24_52 = Add(std::make_unique<Packet24_52Form>(main));
    PacketD3_E3 = Add(std::make_unique<PacketD3_E3Form>(main));
    Packet16_56 = Add(std::make_unique<Packet16_56Form>(main));
    PacketD6_E6 = Add(std::make_unique<PacketD6_E6Form>(main));
    Packet2A_4A = Add(std::make_unique<Packet2A_4AForm>(main));
    Packet23_46 = Add(std::make_unique<Packet23_46Form>(main));
    Packet2B_4B = Add(std::make_unique<Packet2B_4BForm>(main));
    Packet32_89 = Add(std::make_unique<Packet32_89Form>(main));
    Packet21_60 = Add(std::make_unique<Packet21_60Form>(main));
    PacketB2_C2 = Add(std::make_unique<PacketB2_C2Form>(main));
    PacketD7_E7 = Add(std::make_unique<PacketD7_E7Form>(main));
    Packet20_40 = Add(std::make_unique<Packet20_40Form>(main));
    Packet19_49 = Add(std::make_unique<Packet19_49Form>(main));
    ALM_Memo = Add(std::make_unique<ALM_MemoForm>(main));
    EFM_Memo = Add(std::make_unique<EFM_MemoForm>(main));
    PacketB1_C1 = Add(std::make_unique<PacketB1_C1Form>(main));
    Packet25_53 = Add(std::make_unique<Packet25_53Form>(main));
    Packet38_85 = Add(std::make_unique<Packet38_85Form>(main));
    PacketD4_E4 = Add(std::make_unique<PacketD4_E4Form>(main));
    PacketF0_F1 = Add(std::make_unique<PacketF0_F1Form>(main));
    UserPacket = Add(std::make_unique<UserPacketForm>(main));
    UserPacketOtvet = Add(std::make_unique<UserPacketOtvetForm>(main));
    PKI_Control = Add(std::make_unique<PKI_ControlForm>(main));
    LOG_Wnd = Add(std::make_unique<LOG_WndForm>(main));
    ProfferPKON1 = Add(std::make_unique<ProfferPKON1Form>(main));
    Packeta0_a1Tab = Add(std::make_unique<Packeta0_a1TabForm>(main));
    Packet1E_74 = Add(std::make_unique<Packet1E_74Form>(main));
    Packet1F_72 = Add(std::make_unique<Packet1F_72Form>(main));
    Packeta2_a3 = Add(std::make_unique<Packeta2_a3Form>(main));
    ProfferPORZP_T = Add(std::make_unique<ProfferPORZP_TForm>(main));
    ProfferCRMSS = Add(std::make_unique<ProfferCRMSSForm>(main));
    ProfferMSK = Add(std::make_unique<ProfferMSKForm>(main));
    ProfferPORZP_M = Add(std::make_unique<ProfferPORZP_MForm>(main));
    ProfferPORZP_S = Add(std::make_unique<ProfferPORZP_SForm>(main));
    ProfferPORZC = Add(std::make_unique<ProfferPORZCForm>(main));
    ProfferProizvol = Add(std::make_unique<ProfferProizvolForm>(main));
    ProfferPONAV = Add(std::make_unique<ProfferPONAVForm>(main));
    Packet9c_9d = Add(std::make_unique<Packet9c_9dForm>(main));
    Packet5C_5D = Add(std::make_unique<Packet5C_5DForm>(main));
    Packet35_93 = Add(std::make_unique<Packet35_93Form>(main));
    Packet30_44 = Add(std::make_unique<Packet30_44Form>(main));
    Packet31_61 = Add(std::make_unique<Packet31_61Form>(main));
    Packet24_52_ris = Add(std::make_unique<Packet24_52Form_ris>(main));
    Packet1C1D_730F_55 = Add(std::make_unique<Packet1C1D_730F_55Form>(main));
    Packet1D = Add(std::make_unique<Packet1DForm>(main));
    About = Add(std::make_unique<Form_About>(main));
    PacketEA_DA = Add(std::make_unique<PacketEA_DAForm>(main));
    PacketDD_ED = Add(std::make_unique<PacketDD_EDForm>(main));
    PacketDB_EB = Add(std::make_unique<PacketDB_EBForm>(main));
    Packet9A = Add(std::make_unique<Packet9AForm>(main));
    Status = Add(std::make_unique<StatusForm>(main));
    // Set once the last form exists, but before the decoder and its handlers do.
    main.Mode.FormsCreated = 1;

    // The handlers below get references to forms, taken by dereferencing the members, so no form
    // may be missing at this point. From this line on, decoder_ alone is enough to make a repeated
    // CreateDialogs return.
    decoder_ = std::make_unique<BinrDecoder>(main);
    InstallLinkAnswers(*decoder_, main, {*Packet26_54, *Packet0b_50, *Packet1b_70, *Packet21_60});
    InstallReceiverTestAnswer(*decoder_, main, *Packet11_43);
    InstallStateVectorAnswers(*decoder_, main, *Packet27_88, *Packet32_89);
    InstallMainPreferencesAnswer(*decoder_, main, *Packet0d_51);
    InstallBinrModeAnswer(*decoder_, main, *PacketB2_C2);
    InstallSatelliteUseAnswer(*decoder_, main, *Packet12_47);
    InstallChannelStatusAnswer(*decoder_, main, *Packet17_42);
    InstallChannelMeasurementAnswers(*decoder_, main, *Packet18_4849, *Packet39_87, *PacketD4_E4);
    InstallExtraParametersAnswer(*decoder_, main, *PacketD7_E7);
    InstallSolutionAnswers(*decoder_, main, {*Packet13_41, *Packet37_8441, *Packet38_85});
    InstallDatumAnswer(*decoder_, *Packeta2_a3);
    InstallDelayCalibrationAnswer(*decoder_, main, *Packeta0_a1Tab);
    InstallTimeScaleAnswers(*decoder_, {*Packet25_53, *Packet1E_74, *Packet1F_72});
    InstallTimeParameterAnswers(*decoder_, main, *Packet23_46, *Packet2A_4A, *Packet2B_4B,
                                *PacketDB_EB);
    InstallAlmanacAnswer(*decoder_, *Packet20_40);
    InstallUserPacketAnswer(*decoder_, main, *UserPacket, *UserPacketOtvet);
    InstallPkiAnswer(*decoder_, *PKI_Control);
    InstallServiceAnswers(*decoder_, main,
                          {*PacketD1B4_C4, *Packet16_56, *PacketD3_E3, *PacketD6_E6, *PacketEA_DA,
                           *Packet9c_9d, *PacketDD_ED});
    InstallDopForecastAnswer(*decoder_, *PacketB1_C1);
    // These two windows refer to each other, so they can be linked only after both exist: the
    // first gets a pointer to the second, and the second gets the first one's CheckBox1 as its
    // opener.
    Packet1C1D_730F_55->SetCorrectionsWindow(Packet9A);
    Packet9A->SetOpenerBox(Packet1C1D_730F_55->CheckBox1);
    InstallDiffCorrectionForwards(*decoder_, main, *Packet1C1D_730F_55, *Packet9A);
    InstallVisibleSatellitesAnswer(*decoder_, main, *Packet24_52, *Packet24_52_ris);
    InstallSatelliteReplies(*decoder_, {*Packet35_93, *Status, *Packet30_44, *Packet31_61, *Packet5C_5D});
    InstallEphemerisAnswer(*decoder_, *Packet19_49);
    decoder_->SetUserPacketDialog(UserPacket);
    // The hooks come last so that received data cannot reach a decoder with handlers still to be
    // installed. The lambda holds a plain pointer to the decoder, which is why the destructor has
    // to empty the hook while the decoder still lives.
    main.SetDecodeHook([d = decoder_.get()] { d->DecodeBinrResponse(); });
    // This path does not pass through decoder_; the hook gets pointers to the forms it serves, and
    // the destructor clears it for the same reason.
    main.SetNmeaHook(MakeNmeaReceiveHook(
        main, {Packet0b_50, ProfferPORZC, ProfferPORZP_T, ProfferPORZP_M, ProfferPORZP_S,
               ProfferMSK, ProfferCRMSS, LOG_Wnd}));
    // Lifted only now, after the wiring, so a nested call during the installs returns early too.
    creating_ = false;
}

FormRegistry::~FormRegistry() {
    main_->SetDecodeHook({});  // no frame reaches the dialogs while they go
    main_->SetNmeaHook({});
    // Dialogs go first, in reverse order of creation; the main window last.
    while (!owned_.empty()) owned_.pop_back();
    // Explicit, because the forms were built with a reference to the main window and it has to
    // outlive them.
    main_.reset();
}

// Before the dialogs are made there is no flag to clear, and the call does nothing; it does not
// force their creation.
void FormRegistry::ClearPortChangeSent() {
    if (Packet0b_50) Packet0b_50->ChangeSent = 0;
}

// Reading the request also clears it, so one request gives true once and the next call gives
// false. Without the dialog there can be no request, hence false.
bool FormRegistry::TakeCrcOffRequest() {
    if (!PacketB2_C2 || PacketB2_C2->CrcOffRequested == 0) return false;
    PacketB2_C2->CrcOffRequested = 0;
    return true;
}

// Makes the dialogs if they are still put off, so a lookup does not fail just for being early. The
// name is compared with the form's objectName, case included, and the first match wins; an unknown
// name gives null. Called while the dialogs are being made, it searches only what order_ holds by
// then.
Form* FormRegistry::FindForm(const QString& className) {
    CreateDialogs();
    for (Form* f : order_)
        if (f->objectName() == className) return f;
    return nullptr;
}

}  // namespace zc
