// A list of rows with tick boxes. ClickCheck is emitted only for a tick the operator changed;
// ticks set from code run nothing. Rows are as high as the font's line, so a list shows as many
// rows as its height was designed for.
#pragma once

#include <QListWidget>

namespace zc {

class CheckList : public QListWidget {
    Q_OBJECT
public:
    CheckList(const QString& name, QWidget* parent);
    void SetRows(const QStringList& texts);
    bool Checked(int row) const;
    void SetChecked(int row, bool on);  // from code: no ClickCheck
    void SetRowEnabled(int row, bool on);
    bool RowEnabled(int row) const;
    void UncheckAll();
    // The height of one row in pixels.
    int RowHeight() const;

signals:
    void ClickCheck(int row);

protected:
    void changeEvent(QEvent* e) override;

private:
    bool fromCode_ = false;
};

}  // namespace zc
