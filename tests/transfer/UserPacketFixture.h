// The user packet dialog on the fake port, with its file in the test's folder, and the helpers
// that fill the editor as the operator does.
#pragma once

#include <gtest/gtest.h>

#include <QFile>

#include <initializer_list>
#include <utility>

#include "dialogs/DialogFixture.h"
#include "transfer/UserPacket.h"
#include "transfer/UserPacketOtvet.h"
#include "ui/CheckList.h"
#include "ui/LabeledEdit.h"
#include "ui/StringGrid.h"
#include "ui/UpDown.h"

namespace zc::test {

struct Field {
    QString type;
    QString value;
};

struct UserPackets : Board {
    explicit UserPackets(int lang = 1, double ppi = 96.0) : Board(1, lang, ppi) {
        dialog = forms->UserPacket;
        answers = forms->UserPacketOtvet;
        dialog->ConfigPath = dir.filePath("userpack.cfg");
        dialog->ShowForm();
        dialog->CheckBox1->setChecked(true);
    }
    QByteArray File() const {
        QFile f(dialog->ConfigPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void WriteFile(const QByteArray& bytes) const {
        QFile f(dialog->ConfigPath);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }
    // Fills the editor and presses "Add".
    void Define(const QString& name, const QString& id, std::initializer_list<Field> fields = {},
                const QString* answerId = nullptr,
                std::initializer_list<QString> answerTypes = {}) {
        dialog->LabeledEdit1->setText(name);
        dialog->LabeledEdit2->setText(id);
        dialog->LabeledEdit3->setText(QString::number(fields.size()));
        int r = 1;
        for (const Field& f : fields) {
            dialog->StringGrid1->SetCell(1, r, f.type);
            dialog->StringGrid1->SetCell(2, r++, f.value);
        }
        dialog->CheckBox2->setChecked(answerId != nullptr);
        if (answerId) {
            dialog->LabeledEdit4->setText(*answerId);
            dialog->LabeledEdit5->setText(QString::number(answerTypes.size()));
            r = 1;
            for (const QString& t : answerTypes)
                dialog->StringGrid2->SetCell(1, r++, t);
        }
        dialog->BitBtn3Click();
    }
    // Reads the file into the list as a pick of it does.
    void Load() { dialog->LoadPacketList(dialog->ConfigPath); }
    void TickItem(int item, bool on = true) { Tick(dialog->CheckListBox1, item, on); }
    QStringList Items() const {
        QStringList l;
        for (int i = 0; i < dialog->CheckListBox1->count(); ++i)
            l << dialog->CheckListBox1->item(i)->text();
        return l;
    }
    QStringList Shown() const {
        QStringList l;
        for (const auto& m : messages->shown)
            l << m.text;
        return l;
    }

    UserPacketForm* dialog = nullptr;
    UserPacketOtvetForm* answers = nullptr;
};

// The bytes a frame goes out as: every 0x10 between the head and the trailer doubled.
inline Bytes Stuffed(const Bytes& frame) {
    Bytes out = {frame[0], frame[1]};
    if (frame[1] == 0x10)
        out.push_back(0x10);
    for (size_t i = 2; i + 2 < frame.size(); ++i) {
        out.push_back(frame[i]);
        if (frame[i] == 0x10)
            out.push_back(0x10);
    }
    out.insert(out.end(), {0x10, 0x03});
    return out;
}

} // namespace zc::test
