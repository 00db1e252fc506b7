/*
 * Connects the dialogs to the main window: it answers their questions about scale, language and
 * protocol from the current settings, clears the tick that opened a dialog and sends its requests.
 * InstallDialogContext creates one adapter, which registers itself as the form context and belongs
 * to the main window as a Qt child. Its requests go through SendThroughTemplate, which finds the
 * template by id.
 */
#include "dialogs/DialogContext.h"

#include <QObject>
#include <QPointer>

#include <iterator>
#include <vector>

#include "core/CPModuleMainForm.h"
#include "core/MainLayout.h"
#include "core/Settings.h"
#include "ui/DialogCatalogue.h"
#include "ui/FormContext.h"

namespace zc {

namespace {

class MainWindowContext : public QObject, public FormContext {
public:
    explicit MainWindowContext(ComPortModuleForm& main) : QObject(&main), main_(main) {
        InstallFormContext(this);
    }
    // When the main window deletes its children, its own members are already gone, so this may
    // unregister the context but must not touch main_.
    ~MainWindowContext() override { RemoveFormContext(this); }

    double DisplayScale() const override { return main_.Mode.DisplayScale; }
    bool English() const override { return main_.Mode.LanguageEnglish == 1; }
    bool ProtocolIsNmea() const override { return SettingsForm::ProtocolIsNmea != 0; }
    Scheduler* Sched() const override { return &main_.Sched(); }

    void UntickOpener(const DialogOpener& o) override {
        switch (o.kind) {
        case OpenerKind::List1: {
            // The row's item in the list as the current protocol fills it.
            const bool nmea = ProtocolIsNmea();
            const RequestListEntry* rows = nmea ? NmeaRequestRows : BinrRequestRows;
            const int count =
                nmea ? int(std::size(NmeaRequestRows)) : int(std::size(BinrRequestRows));
            // The opener's index is a row of the table, not a position in the list; ListIndex
            // gives the position and is used only for a row marked Present.
            if (o.index < 0 || o.index >= count || !rows[o.index].Present)
                return;
            main_.CheckListBox1->SetChecked(rows[o.index].ListIndex, false);
            return;
        }
        case OpenerKind::List2:
            if (o.index < 0 || o.index >= int(std::size(DialogRequestRows)))
                return;
            main_.CheckListBox2->SetChecked(DialogRequestRows[o.index].ListIndex, false);
            return;
        case OpenerKind::Box:
            // A box's handler runs for a change from code too; it finds the form closing.
            if (o.index >= 1 && o.index <= 12 && main_.CheckBox[o.index])
                main_.CheckBox[o.index]->setChecked(false);
            return;
        default:
            return;
        }
    }

    void SendRequest(uint8_t requestId, std::optional<uint8_t> period) override {
        SendThroughTemplate(main_, requestId, period);
    }

private:
    ComPortModuleForm& main_;
};

} // namespace

void InstallDialogContext(ComPortModuleForm& main) {
    new MainWindowContext(main);
}

void SendThroughTemplate(ComPortModuleForm& main, uint8_t requestId,
                         std::optional<uint8_t> period) {
    std::vector<uint8_t>* t = main.Templates.ForId(requestId);
    if (!t)
        return;
    // This tests whether a period was given, not its value: a period of 0 is still sent as a byte.
    if (period)
        main.SendRequest(*t, {*period});
    else
        main.SendRequest(*t);
}

} // namespace zc
