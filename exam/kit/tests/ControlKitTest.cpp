#include "kit/ControlKit.h"
#include "ui/Units.h"

#include <QButtonGroup>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace quillor::kit;

namespace {

// Two option buttons of the kinds the windows use, the first one checked.
struct OptionPair {
    std::unique_ptr<QWidget> parent = std::make_unique<QWidget>();
    QAbstractButton* first = nullptr;
    QAbstractButton* second = nullptr;
    QButtonGroup* group = nullptr;
};

enum class Holder { AutoExclusiveRadios, ExclusiveGroup, CheckBoxes };

OptionPair makePair(Holder holder)
{
    OptionPair p;
    if (holder == Holder::CheckBoxes) {
        p.first = new QCheckBox(p.parent.get());
        p.second = new QCheckBox(p.parent.get());
    } else {
        p.first = new QRadioButton(p.parent.get());
        p.second = new QRadioButton(p.parent.get());
    }
    if (holder == Holder::ExclusiveGroup) {
        p.group = new QButtonGroup(p.parent.get());
        p.group->addButton(p.first);
        p.group->addButton(p.second);
    }
    p.first->setChecked(true);
    return p;
}

} // namespace

// The start-up windows and the question kinds both clear options through the
// kit: an option of an exclusive group (in which Qt keeps one checked) is
// cleared all the same, and the group stays exclusive afterwards.
TEST(ControlKitTest, SetOptionClearsAndSetsOptionsOfEveryHolder)
{
    for (Holder holder : {Holder::AutoExclusiveRadios, Holder::ExclusiveGroup, Holder::CheckBoxes}) {
        SCOPED_TRACE(static_cast<int>(holder));
        OptionPair p = makePair(holder);
        const bool autoExclusive = p.first->autoExclusive();

        setOption(p.first, false);
        EXPECT_FALSE(p.first->isChecked());
        EXPECT_FALSE(p.second->isChecked());
        EXPECT_EQ(p.first->autoExclusive(), autoExclusive);
        if (p.group) EXPECT_TRUE(p.group->exclusive());

        setOption(p.second, true);
        setOption(p.first, true);
        EXPECT_TRUE(p.first->isChecked());
        // Exclusive holders clear the other option; check boxes keep it.
        EXPECT_EQ(p.second->isChecked(), holder == Holder::CheckBoxes);
    }
}

// A menu item without a handler is shown disabled; with one it runs it.
TEST(ControlKitTest, MenuItemRunsItsHandlerOrIsDisabled)
{
    QMenu menu;
    int runs = 0;
    QAction* live = menuItem(&menu, QStringLiteral("&Exit"), [&runs] { ++runs; });
    QAction* idle = menuItem(&menu, QStringLiteral("Admin"));
    EXPECT_TRUE(live->isEnabled());
    EXPECT_FALSE(idle->isEnabled());
    live->trigger();
    idle->trigger();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(idle->text(), QStringLiteral("Admin"));
}

namespace {

// A fixed frame keeps its designed size, its client below the menu bar when
// it has one, and grows only when a control reaches below the client.
TEST(ControlKitTest, AFixedFrameHoldsItsControlsBelowItsMenu)
{
    using platform::ui::twipsToPx;
    for (bool withMenu : {false, true}) {
        SCOPED_TRACE(withMenu ? "with a menu" : "without a menu");
        QWidget window;
        QMenuBar* menuBar = nullptr;
        QWidget* client = fixedFrame(&window, 6000, 3000, withMenu ? &menuBar : nullptr);
        ASSERT_NE(client, nullptr);
        EXPECT_EQ(menuBar != nullptr, withMenu);
        const int menuPx = menuBar ? menuBar->height() : 0;
        if (withMenu) EXPECT_GT(menuPx, 0);
        EXPECT_EQ(client->y(), menuPx);
        EXPECT_EQ(client->width(), twipsToPx(6000));
        EXPECT_EQ(window.minimumSize(), window.maximumSize());
        EXPECT_EQ(window.height(), menuPx + client->height());

        // A control inside the client leaves the size as designed.
        const QSize designed = window.size();
        placeControl<QLabel>(client, "inside", 120, 120, 1000, 300);
        fitFixedFrameToControls(&window, client);
        EXPECT_EQ(window.size(), designed);

        // One that reaches below grows the client and the window, keeping a margin.
        QLabel* low = placeControl<QLabel>(client, "low", 120, 4000, 1000, 300);
        fitFixedFrameToControls(&window, client);
        EXPECT_GT(client->height(), low->geometry().bottom());
        EXPECT_EQ(window.height(), menuPx + client->height());
        EXPECT_EQ(window.minimumSize(), window.maximumSize());
        EXPECT_EQ(window.width(), designed.width());
    }
}

} // namespace
