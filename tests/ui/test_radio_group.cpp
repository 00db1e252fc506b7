// The radio group: which item is chosen, none included, and which choices run its click.
#include <gtest/gtest.h>

#include <QTest>

#include "ui/RadioGroup.h"

using zc::RadioGroup;

TEST(RadioGroup, ClickRunsForTheOperatorsChoicesOnlyAndNoneCanBeChosenFromCode) {
    QWidget window;
    auto* g = new RadioGroup("RadioGroup1", &window);
    g->setGeometry(0, 0, 200, 100);
    g->SetItems({"a", "b", "c", "d"});
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    std::vector<int> clicks; // the item chosen at each click
    QObject::connect(g, &RadioGroup::Clicked, [&] { clicks.push_back(g->ItemIndex()); });

    EXPECT_EQ(g->ItemIndex(), -1);
    g->Item(2)->click();
    g->Item(2)->click(); // no change
    g->Item(2)->setFocus();
    QTest::keyClick(g->Item(2), Qt::Key_Down);
    EXPECT_EQ(clicks, (std::vector<int>{2, 3}));

    g->SetItemIndex(1);
    EXPECT_EQ(g->ItemIndex(), 1);
    g->SetItemIndex(-1);
    EXPECT_EQ(g->ItemIndex(), -1);
    for (int i = 0; i < g->Count(); ++i)
        EXPECT_FALSE(g->Item(i)->isChecked());
    EXPECT_EQ(clicks.size(), 2u);

    // New texts keep the choice; the items share the area below the caption.
    g->Item(0)->click();
    g->SetItems({"A", "B"});
    EXPECT_EQ(g->Count(), 2);
    EXPECT_EQ(g->ItemIndex(), 0);
    EXPECT_EQ(g->Item(1)->text(), "B");
    EXPECT_GT(g->Item(0)->y(), 0);
    EXPECT_EQ(g->Item(1)->y() - g->Item(0)->y(), g->Item(0)->height());
    EXPECT_LE(g->Item(1)->geometry().bottom(), g->height());
}
