// The user packet dialog: the operator defines BINR requests of his own (name, request id, typed
// fields with their values and, optionally, the layout of the answer), each appended as a block
// to the user packet file (transfer/UserPacketFile.h), whose definitions the check list shows.
// Ticking an item sends its request from the file, read anew at every tick change; 200 ms later
// the timer unticks it. The decoder shows the answer in the answer window by the description of
// the item sent last (SendingItem, AnswerLineCount).
#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

#include "ui/Form.h"

namespace zc {

class CheckList;
class ComPortModuleForm;
class IntervalTimer;
class LabeledEdit;
class StringGrid;
class UpDown;
struct UserPacketDefinition;

class UserPacketForm : public Form {
    Q_OBJECT
public:
    explicit UserPacketForm(ComPortModuleForm& main);

    QCheckBox* CheckBox1;      // shows the editor
    QFrame* Panel1;            // the editor
    QLabel* StaticText2;       // "Request packet:"
    LabeledEdit* LabeledEdit1; // name
    LabeledEdit* LabeledEdit2; // request id, two hex digits
    LabeledEdit* LabeledEdit3; // number of request fields
    UpDown* UpDown1;
    StringGrid* StringGrid1;   // request fields: row, type, value
    QPushButton* BitBtn1;      // clears StringGrid1
    QCheckBox* CheckBox2;      // shows the answer part
    QFrame* Panel2;            // the answer part
    LabeledEdit* LabeledEdit4; // answer id
    LabeledEdit* LabeledEdit5; // number of answer fields
    UpDown* UpDown2;
    StringGrid* StringGrid2;  // answer fields: row, type
    QPushButton* BitBtn2;     // clears StringGrid2
    QPushButton* BitBtn3;     // adds the definition
    QPushButton* BitBtn4;     // picks the file
    CheckList* CheckListBox1; // the file's definitions
    IntervalTimer* Timer1;    // unticks the item sent last

    QString ConfigPath;        // the user packet file (the open dialog's file name too)
    QStringList RequestIdList; // the file's request ids in decimal, as last read
    QStringList AnswerIdList;  // consulted by the answer id check; nothing fills it
    std::vector<uint8_t> SendFrame;
    int SendingItem = 0;
    int AnswerLineCount = 0;
    int SendLength = 0;

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void LoadPacketList(const QString& path);
    void CheckListBox1ClickCheck();
    void Timer1Timer();

protected:
    void FormShow() override;

private:
    void CheckBox1Click();
    void CheckBox2Click();
    void LabeledEdit3Change();
    void LabeledEdit5Change();
    // Sizes a field grid for the count in its edit; false (with the message) for a count that
    // is not all digits.
    bool SizeFieldGrid(LabeledEdit* count, StringGrid* grid, int smallWidth, int scrollWidth);
    void PlaceBelowRequestGrid();
    void PlaceAddButton();
    void FitFormHeight(bool byList);
    // The checks of the editor's definition, in order; nullopt after the first refusal.
    std::optional<UserPacketDefinition> CheckedDefinition();
    std::optional<uint8_t> CheckedId(const QString& text, const QStringList& standard,
                                     const QStringList& known);
    std::optional<QString> CheckedValue(const QString& type, const QString& text);

    ComPortModuleForm& main_;
};

} // namespace zc
