// The one owner of every form of the program. The main window is created first, then every
// dialog in a fixed order; each constructor may use the forms created before it. The program
// shows its main window before it makes the dialogs (they cost more than the window itself):
// they are made right after the window's first paint, and before any input reaches a window
// or anything asks for a dialog.
#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

#include "core/CPModuleMainForm.h"

namespace zc {

// Keeps the program's forms alive and lets other code reach them by typed pointer, by class name
// or as a list. The main window has an owner of its own in main_; a dialog goes through Add, which
// puts its raw pointer in order_ and its ownership in owned_. The raw pointers given out own
// nothing and are valid only while the registry lives. Code can use Main() before the dialogs
// exist, but has to know that they were made before it follows a dialog pointer or calls
// Decoder().
class Form;
class BinrDecoder;
class Packet26_54Form;
class Packet0b_50Form;
class Packet11_43Form;
class Packet1b_70Form;
class Packet01Form;
class Packet0d_51Form;
class Packet12_47Form;
class Packet13_41Form;
class Packet17_42Form;
class Packet18_4849Form;
class SettingsForm;
class Packet39_87Form;
class Packet37_8441Form;
class Packet27_88Form;
class PacketD0Form;
class PacketD1B4_C4Form;
class Packet24_52Form;
class PacketD3_E3Form;
class Packet16_56Form;
class PacketD6_E6Form;
class Packet2A_4AForm;
class Packet23_46Form;
class Packet2B_4BForm;
class Packet32_89Form;
class Packet21_60Form;
class PacketB2_C2Form;
class PacketD7_E7Form;
class Packet20_40Form;
class Packet19_49Form;
class ALM_MemoForm;
class EFM_MemoForm;
class PacketB1_C1Form;
class Packet25_53Form;
class Packet38_85Form;
class PacketD4_E4Form;
class PacketF0_F1Form;
class UserPacketForm;
class UserPacketOtvetForm;
class PKI_ControlForm;
class LOG_WndForm;
class ProfferPKON1Form;
class Packeta0_a1TabForm;
class Packet1E_74Form;
class Packet1F_72Form;
class Packeta2_a3Form;
class ProfferPORZP_TForm;
class ProfferCRMSSForm;
class ProfferMSKForm;
class ProfferPORZP_MForm;
class ProfferPORZP_SForm;
class ProfferPORZCForm;
class ProfferProizvolForm;
class ProfferPONAVForm;
class Packet9c_9dForm;
class Packet5C_5DForm;
class Packet35_93Form;
class Packet30_44Form;
class Packet31_61Form;
class Packet24_52Form_ris;
class Packet1C1D_730F_55Form;
class Packet1DForm;
class Form_About;
class PacketEA_DAForm;
class PacketDD_EDForm;
class PacketDB_EBForm;
class Packet9AForm;
class StatusForm;

class FormRegistry : public DialogHost {
public:
    // Now is the default, so the wait has to be asked for. RunProgram passes AfterFirstPaint, then
    // calls show() and starts the event loop, which delivers the paint the dialogs wait for.
    enum class Dialogs { Now, AfterFirstPaint };
    explicit FormRegistry(const MainWindowOptions& options, Dialogs when = Dialogs::Now);
    // Declared here and defined elsewhere because owned_ and decoder_ delete types that are only
    // forward-declared in this header. A destructor defaulted here would need their full
    // definitions in every file that includes it.
    ~FormRegistry() override;

    // Makes every dialog and the decoder, once; the pointers below are null until then.
    void CreateDialogs();
    // Judges by decoder_ alone: the answer turns true when that pointer is set, and the dialog
    // pointers themselves are not looked at.
    bool DialogsCreated() const { return decoder_ != nullptr; }

    // The reference stays good as long as the registry does. It needs no dialogs, so RunProgram
    // can set the title and show the window first.
    ComPortModuleForm& Main() { return *main_; }
    // This and the next two are the DialogHost side of the class: code that knows only that
    // interface can reach a form without including this header. The result is a plain Form
    // pointer, so a caller that needs the concrete class has to cast it.
    Form* FindForm(const QString& className) override;
    void ClearPortChangeSent() override;
    bool TakeCrcOffRequest() override;
    // Returns the list itself, not a copy, so it grows as dialogs are added. Growth can move the
    // elements, so do not keep iterators into it across CreateDialogs.
    const std::vector<Form*>& All() const { return order_; }
    // The BINR response decoder; answer groups register their handlers on it.
    BinrDecoder& Decoder() { return *decoder_; }

    // These pointers do not own their forms; never delete through them. A member takes its class
    // name without the Form part, so Packet26_54Form is reached as Packet26_54. The forward
    // declarations are enough to hold or pass a pointer, but calling a method needs the form's own
    // header.
    Packet26_54Form* Packet26_54 = nullptr;
    Packet0b_50Form* Packet0b_50 = nullptr;
    Packet11_43Form* Packet11_43 = nullptr;
    Packet1b_70Form* Packet1b_70 = nullptr;
    Packet01Form* Packet01 = nullptr;
    Packet0d_51Form* Packet0d_51 = nullptr;
    Packet12_47Form* Packet12_47 = nullptr;
    Packet13_41Form* Packet13_41 = nullptr;
    Packet17_42Form* Packet17_42 = nullptr;
    Packet18_4849Form* Packet18_4849 = nullptr;
    SettingsForm* Settings = nullptr;
    Packet39_87Form* Packet39_87 = nullptr;
    Packet37_8441Form* Packet37_8441 = nullptr;
    Packet27_88Form* Packet27_88 = nullptr;
    PacketD0Form* PacketD0 = nullptr;
    PacketD1B4_C4Form* PacketD1B4_C4 = nullptr;
    Packet24_52Form* Packet24_52 = nullptr;
    PacketD3_E3Form* PacketD3_E3 = nullptr;
    Packet16_56Form* Packet16_56 = nullptr;
    PacketD6_E6Form* PacketD6_E6 = nullptr;
    Packet2A_4AForm* Packet2A_4A = nullptr;
    Packet23_46Form* Packet23_46 = nullptr;
    Packet2B_4BForm* Packet2B_4B = nullptr;
    Packet32_89Form* Packet32_89 = nullptr;
    Packet21_60Form* Packet21_60 = nullptr;
    PacketB2_C2Form* PacketB2_C2 = nullptr;
    PacketD7_E7Form* PacketD7_E7 = nullptr;
    Packet20_40Form* Packet20_40 = nullptr;
    Packet19_49Form* Packet19_49 = nullptr;
    ALM_MemoForm* ALM_Memo = nullptr;
    EFM_MemoForm* EFM_Memo = nullptr;
    PacketB1_C1Form* PacketB1_C1 = nullptr;
    Packet25_53Form* Packet25_53 = nullptr;
    Packet38_85Form* Packet38_85 = nullptr;
    PacketD4_E4Form* PacketD4_E4 = nullptr;
    PacketF0_F1Form* PacketF0_F1 = nullptr;
    UserPacketForm* UserPacket = nullptr;
    UserPacketOtvetForm* UserPacketOtvet = nullptr;
    PKI_ControlForm* PKI_Control = nullptr;
    LOG_WndForm* LOG_Wnd = nullptr;
    ProfferPKON1Form* ProfferPKON1 = nullptr;
    Packeta0_a1TabForm* Packeta0_a1Tab = nullptr;
    Packet1E_74Form* Packet1E_74 = nullptr;
    Packet1F_72Form* Packet1F_72 = nullptr;
    Packeta2_a3Form* Packeta2_a3 = nullptr;
    ProfferPORZP_TForm* ProfferPORZP_T = nullptr;
    ProfferCRMSSForm* ProfferCRMSS = nullptr;
    ProfferMSKForm* ProfferMSK = nullptr;
    ProfferPORZP_MForm* ProfferPORZP_M = nullptr;
    ProfferPORZP_SForm* ProfferPORZP_S = nullptr;
    ProfferPORZCForm* ProfferPORZC = nullptr;
    ProfferProizvolForm* ProfferProizvol = nullptr;
    ProfferPONAVForm* ProfferPONAV = nullptr;
    Packet9c_9dForm* Packet9c_9d = nullptr;
    Packet5C_5DForm* Packet5C_5D = nullptr;
    Packet35_93Form* Packet35_93 = nullptr;
    Packet30_44Form* Packet30_44 = nullptr;
    Packet31_61Form* Packet31_61 = nullptr;
    // A separate class from Packet24_52Form with its own pointer; here the Form part is dropped
    // from the middle of the name.
    Packet24_52Form_ris* Packet24_52_ris = nullptr;
    Packet1C1D_730F_55Form* Packet1C1D_730F_55 = nullptr;
    Packet1DForm* Packet1D = nullptr;
    Form_About* About = nullptr;
    PacketEA_DAForm* PacketEA_DA = nullptr;
    PacketDD_EDForm* PacketDD_ED = nullptr;
    PacketDB_EBForm* PacketDB_EB = nullptr;
    Packet9AForm* Packet9A = nullptr;
    StatusForm* Status = nullptr;

private:
    // Takes over a new dialog and returns it with its concrete type, ready for one of the typed
    // pointers above. Both vectors grow together: the first dialog added lands at index 0 of
    // order_ and of owned_, the second at index 1. T has to be a complete type derived from Form
    // where this is used.
    template <class T>
    T* Add(std::unique_ptr<T> f) {
        // Read before the move below, which leaves f null.
        T* p = f.get();
        order_.push_back(p);
        // Ownership becomes a unique_ptr to Form here, so the dialog is later deleted through its
        // base class, which requires a virtual destructor in Form.
        owned_.push_back(std::move(f));
        return p;
    }
    // Members are destroyed in reverse order of declaration, so standing first makes the main
    // window go last. Dialogs may hold a reference to it, as Form_About does; keep it above
    // owned_.
    std::unique_ptr<ComPortModuleForm> main_;
    std::vector<Form*> order_;  // the dialogs in creation order
    std::vector<std::unique_ptr<Form>> owned_;
    // Declared after owned_, so member destruction releases the decoder before the dialogs.
    std::unique_ptr<BinrDecoder> decoder_;
    // Held as a plain QObject, which keeps its real class out of this header. It is the last of
    // the owning members and so the first to be destroyed, before any form it could watch.
    std::unique_ptr<QObject> deferral_;  // watches for the first paint while dialogs wait
    bool creating_ = false;
};

}  // namespace zc
