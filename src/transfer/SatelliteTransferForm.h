// The ground of the almanac and ephemeris dialogs: the GPS and GLONASS rows of satellite buttons
// and lamps, the four action buttons ("Request", "Save to file", "Load from file", "Send to
// device"), the answer flag that the decoder raises, the paced worker that sends the dialog's
// request frames, and the file steps both dialogs take.
#pragma once

#include <QLabel>
#include <QPushButton>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "transfer/AlmanacWorkers.h"
#include "transfer/SatelliteGrid.h"
#include "transfer/SatelliteLamps.h"
#include "ui/DialogTexts.h"
#include "ui/Form.h"

namespace zc {

class ComPortModuleForm;

class SatelliteTransferForm : public Form {
    Q_OBJECT
public:
    ~SatelliteTransferForm() override;

    QPushButton* Button_Zapr;        // "Request": the download
    QPushButton* BitBtn_Zapis;       // "Save to file"
    QPushButton* BitBtnZagrFromFile; // "Load from file"
    QPushButton* BitBtn_Zagr;        // "Send to device": the upload
    QLabel* StaticText1;             // "GPS:"
    QLabel* StaticText2;             // "GLONASS:"
    std::array<QPushButton*, 57> Button{}; // Button[1] .. Button[56], the satellite buttons
    std::unique_ptr<SatelliteLamps> Lamps; // Image1 .. Image56

    // 1 after the decoder accepted an answer; cleared by the starts and after each answer.
    uint8_t AnswerReceived = 0;

    virtual void Button_ZaprClick() = 0;
    virtual void BitBtn_ZagrClick() = 0;
    virtual void BitBtn_ZapisClick() = 0;
    virtual void BitBtnZagrFromFileClick() = 0;
    // Button1Click .. Button56Click: the memo window with that button's satellite.
    virtual void SatelliteButtonClick(int button) = 0;

protected:
    struct Design {
        SatelliteRows rows;
        int glonassLabelTop;
        int actionTop;
        SatelliteButtonOf buttonOf;
    };
    // `request` is the main window's template that the worker's frames are sent in.
    SatelliteTransferForm(const char* name, ComPortModuleForm& main,
                          std::vector<uint8_t>& request, const Design& design);

    void SetActionTexts();
    static void EnableButtons(std::initializer_list<QPushButton*> buttons);
    // The start directory's file of that name.
    QString StartFileName(const char* file) const;
    // The file the operator chose to write, or empty.
    QString AskSaveName(const char* file);
    // Writes the file; one that cannot be created is said so in `cantCreate`.
    void SaveFile(const QString& name, const QByteArray& bytes,
                  const LanguagePairTable& cantCreate);
    // The whole file, or nothing when it cannot be opened.
    static std::optional<QByteArray> ReadFile(const QString& name);
    // The message of a file that cannot be opened or read.
    void FileMessage(const LanguagePairTable& text);
    // The memo window of that name.
    template <class Memo> Memo* FindMemo(const char* name) const {
        return qobject_cast<Memo*>(HostForm(name));
    }

    ComPortModuleForm& main_;
    PacedTransfer worker_;

private:
    Form* HostForm(const char* name) const;
    std::vector<ControlPlace> actions_;
    std::vector<ControlPlace> satellites_;
};

} // namespace zc
