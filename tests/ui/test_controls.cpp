// The shared controls the dialogs are made of: the up-down bound to an edit field and the string
// grid's current cell and in-place editing.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "ui/StringGrid.h"
#include "ui/UpDown.h"

using zc::StringGrid;
using zc::UpDown;

namespace {

struct BoundUpDown {
    BoundUpDown(int min, int max, int position, int increment = 1) {
        edit = new QLineEdit(&parent);
        upDown = new UpDown("UpDown1", edit, &parent);
        upDown->SetRange(min, max, position);
        upDown->SetIncrement(increment);
    }
    QToolButton* Arrow(bool up) const {
        return upDown->findChild<QToolButton*>(up ? "UpDown1_Up" : "UpDown1_Down");
    }
    QWidget parent;
    QLineEdit* edit;
    UpDown* upDown;
};

} // namespace

TEST(UpDown, StepsWithinTheRangeWithoutWrapping) {
    const struct {
        int min, max, increment;
        const char* text; // what the field holds before the step (typed or written)
        bool up;
        const char* after;
    } cases[] = {
        {1, 255, 1, "1", true, "2"},      {1, 255, 1, "255", true, "255"}, // no wrap to 1
        {1, 255, 1, "1", false, "1"},                                      // no wrap to 255
        {1, 255, 1, "100", true, "101"},  // a typed text is the position
        {1, 255, 1, "999", false, "254"}, // read back clamped, then stepped
        {1, 255, 1, "-7", true, "2"},     {1, 255, 10, "5", true, "15"},
        {1, 255, 10, "250", true, "255"}, // a step past the end stops at it
        {-13, 13, 1, "0", false, "-1"},   {-13, 13, 1, "-13", false, "-13"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.text << (c.up ? " up" : " down") << " by " << c.increment);
        BoundUpDown u(c.min, c.max, c.min, c.increment);
        u.edit->setText(c.text);
        u.Arrow(c.up)->click();
        EXPECT_EQ(u.edit->text(), c.after);
        EXPECT_EQ(u.upDown->Position(), QString(c.after).toInt());
    }
}

TEST(UpDown, ATextThatIsNoNumberStepsFromTheLastPosition) {
    BoundUpDown u(1, 255, 5);
    EXPECT_EQ(u.edit->text(), "5");
    u.edit->setText("abc");
    u.Arrow(true)->click();
    EXPECT_EQ(u.edit->text(), "6");
    u.edit->clear();
    u.Arrow(false)->click();
    EXPECT_EQ(u.edit->text(), "5");
}

TEST(UpDown, ArrowKeysInTheFieldStepAndTheClickComesAfterTheText) {
    BoundUpDown u(0, 90, 5);
    QStringList seen;
    QObject::connect(u.upDown, &UpDown::Clicked,
                     [&](bool up) { seen << (up ? "up " : "down ") + u.edit->text(); });
    QTest::keyClick(u.edit, Qt::Key_Up);
    QTest::keyClick(u.edit, Qt::Key_Up);
    QTest::keyClick(u.edit, Qt::Key_Down);
    EXPECT_EQ(seen, QStringList({"up 6", "up 7", "down 6"}));
    // Other keys reach the field.
    QTest::keyClick(u.edit, Qt::Key_4);
    EXPECT_EQ(u.edit->text(), "64");
    // A disabled up-down steps nothing.
    u.upDown->setEnabled(false);
    QTest::keyClick(u.edit, Qt::Key_Up);
    EXPECT_EQ(u.edit->text(), "64");
    EXPECT_EQ(seen.size(), 3);
}

namespace {

// A 3 x 4 grid with one fixed row and column, shown, the cells written "c,r".
struct Grid {
    explicit Grid(bool editing) {
        grid = new StringGrid("StringGrid1", 3, 4, &window);
        grid->SetFixed(1, 1);
        grid->SetDefaultRowHeight(20);
        grid->SetDefaultColWidth(50);
        grid->setGeometry(0, 0, 160, 90);
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 4; ++r)
                grid->SetCell(c, r, QString("%1,%2").arg(c).arg(r));
        if (editing)
            grid->SetEditing(true);
        else
            grid->SetCellSelection(true);
        QObject::connect(grid, &StringGrid::SelectCell,
                         [this](int c, int r) { selected << QString("%1,%2").arg(c).arg(r); });
        QObject::connect(grid, &StringGrid::EditTextSet, [this](int c, int r, const QString& t) {
            edits << QString("%1,%2 %3").arg(c).arg(r).arg(t);
        });
        window.show();
    }
    QPoint At(int column, int row) const {
        return grid->visualRect(grid->model()->index(row, column)).center();
    }
    void Click(int column, int row) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, At(column, row));
    }
    QLineEdit* Editor(int column, int row) const {
        return qobject_cast<QLineEdit*>(grid->indexWidget(grid->model()->index(row, column)));
    }
    QWidget window;
    StringGrid* grid;
    QStringList selected, edits;
};

} // namespace

TEST(StringGridCells, SelectingReportsEveryClickAndKeyMoveOutsideTheFixedCells) {
    Grid g(false);
    // The current cell starts at the first cell outside the fixed ones, reported to no one.
    EXPECT_EQ(g.grid->currentRow(), 1);
    EXPECT_EQ(g.grid->currentColumn(), 1);
    g.Click(2, 2);
    g.Click(2, 2); // the current cell again
    g.Click(0, 2); // a fixed cell is not selected
    g.Click(2, 0);
    EXPECT_EQ(g.selected, QStringList({"2,2", "2,2"}));
    EXPECT_EQ(g.grid->currentRow(), 2);
    g.selected.clear();
    QTest::keyClick(g.grid, Qt::Key_Left);
    QTest::keyClick(g.grid, Qt::Key_Left); // the fixed column stops the move
    QTest::keyClick(g.grid, Qt::Key_Down);
    QTest::keyClick(g.grid, Qt::Key_Up);
    QTest::keyClick(g.grid, Qt::Key_Up);
    QTest::keyClick(g.grid, Qt::Key_Up); // the fixed row stops the move
    EXPECT_EQ(g.selected, QStringList({"1,2", "1,3", "1,2", "1,1"}));
    // Without editing no key opens an editor.
    QTest::keyClick(g.grid, Qt::Key_5);
    EXPECT_EQ(g.Editor(1, 1), nullptr);
    EXPECT_EQ(g.grid->Cell(1, 1), "1,1");
}

TEST(StringGridCells, EditingWritesTheCellAtEveryChangeAndReportsItOnceMoreAtTheClose) {
    Grid g(true);
    g.grid->edit(g.grid->model()->index(2, 1));
    QLineEdit* e = g.Editor(1, 2);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->text(), "1,2");
    e->selectAll();
    QTest::keyClicks(e, "12");
    EXPECT_EQ(g.grid->Cell(1, 2), "12"); // the cell follows the editor as it is typed
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClick(e, Qt::Key_7);
    EXPECT_EQ(g.edits, QStringList({"1,2 1", "1,2 12", "1,2 1", "1,2 17"}));
    g.edits.clear();
    QTest::keyClick(e, Qt::Key_Return);
    QCoreApplication::processEvents(); // Enter closes the editor from the event loop
    EXPECT_EQ(g.edits, QStringList({"1,2 17"}));
    EXPECT_EQ(g.grid->Cell(1, 2), "17");
    EXPECT_EQ(g.Editor(1, 2), nullptr);
    // The grid goes with an editor open (its window closes): no report reaches the lists of
    // the fixture, which are gone by then.
    g.grid->edit(g.grid->model()->index(1, 1));
    ASSERT_NE(g.Editor(1, 1), nullptr);
}

TEST(StringGridCells, ATypedKeyOpensTheEditorOverTheTextButNotOnAFixedCell) {
    Grid g(true);
    g.grid->setFocus();
    g.Click(2, 3);
    QTest::keyClick(g.grid, Qt::Key_9);
    QLineEdit* e = g.Editor(2, 3);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(g.grid->Cell(2, 3), "9"); // the key replaces the text
    QTest::keyClick(e, Qt::Key_Escape);
    EXPECT_EQ(g.edits, QStringList({"2,3 9", "2,3 9"}));
    // Fixed cells take no editor.
    for (QPoint cell : {QPoint(0, 1), QPoint(1, 0), QPoint(0, 0)}) {
        g.grid->edit(g.grid->model()->index(cell.y(), cell.x()));
        EXPECT_EQ(g.Editor(cell.x(), cell.y()), nullptr);
    }
    // Editing turned off again: the cells are text only.
    g.grid->SetEditing(false);
    g.grid->edit(g.grid->model()->index(1, 1));
    EXPECT_EQ(g.Editor(1, 1), nullptr);
}
