/*
 * Checks the life cycle of registered windows, scripted message boxes, and unit and colour
 * conversions. The fixture registers a factory under a name; the registry builds the window at the
 * first request and hands back that same instance until it is unloaded. The counting window notes
 * its loads and unload modes in static members, which the tests read after the window itself may
 * be gone.
 */
#include "ui/AppWindow.h"
#include "ui/MessageBox.h"
#include "ui/Units.h"

#include <QApplication>
#include <QCloseEvent>
#include <gtest/gtest.h>

using namespace platform::ui;

namespace {
struct CountingForm : AppWindow {
    static inline int loads = 0;
    static inline int lastUnloadMode = -1;
    static inline bool refuse = false;
    CountingForm() : AppWindow("frmCounting") {}
    void onLoad() override { ++loads; }
    void onQueryUnload(int& cancel, int mode) override
    {
        // Noted before the refusal, so a cancelled unload leaves its mode here too.
        lastUnloadMode = mode;
        if (refuse) cancel = 1;
    }
};

class FormTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        MessageBoxScript::enable();
    }
    void SetUp() override
    {
        windows().registerWindow("frmCounting", [] { return new CountingForm; });
        // The counters outlive every window, so they start afresh here; lastUnloadMode is not
        // reset and means something only after an unload in the same test.
        CountingForm::loads = 0;
        CountingForm::refuse = false;
    }
    void TearDown() override { windows().unloadAll(); }
};
} // namespace

TEST_F(FormTest, WindowLoadsOnceAndShowingDoesNotReload)
{
    AppWindow* f = windows().get("frmCounting");
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(windows().get("frmCounting"), f);
    f->showModeless();
    f->hide();
    f->showModeless();
    EXPECT_EQ(CountingForm::loads, 1);
    EXPECT_EQ(windows().get("nonexistent"), nullptr);
}

TEST_F(FormTest, CloseBoxAndProgramUnloadAreToldApart)
{
    AppWindow* f = windows().get("frmCounting");
    f->showModeless();
    f->close();
    EXPECT_EQ(CountingForm::lastUnloadMode, UnloadByCloseBox);
    EXPECT_FALSE(windows().isLoaded("frmCounting"));

    f = windows().get("frmCounting");
    EXPECT_EQ(CountingForm::loads, 2);   // a new instance after an unload
    EXPECT_TRUE(windows().unload("frmCounting"));
    EXPECT_EQ(CountingForm::lastUnloadMode, UnloadByProgram);
}

TEST_F(FormTest, CancelledUnloadKeepsTheWindow)
{
    AppWindow* f = windows().get("frmCounting");
    CountingForm::refuse = true;
    EXPECT_FALSE(f->unload());
    EXPECT_TRUE(windows().isLoaded("frmCounting"));
}

TEST_F(FormTest, ScriptedMessageBoxesAnswerFromTheQueueOrTheDefault)
{
    // Drops boxes recorded earlier, so the count of four and the indexes below hold.
    MessageBoxScript::clear();
    MessageBoxScript::answer(box::No);
    EXPECT_EQ(messageBox("Are you sure?", box::YesNo), box::No);
    // The one queued answer is used up, so the default decides: the second button, No.
    EXPECT_EQ(messageBox("Again?", box::YesNo | box::DefaultButton2), box::No);
    EXPECT_EQ(messageBox("Again?", box::YesNo), box::Yes);
    EXPECT_EQ(messageBox("Note", box::Information, "Field"), box::Ok);
    ASSERT_EQ(MessageBoxScript::shown().size(), 4u);
    EXPECT_EQ(MessageBoxScript::shown()[0].title, "Prelavorium");
    EXPECT_EQ(MessageBoxScript::shown()[3].title, "Field");
}

TEST(Units, TwipsAndColours)
{
    // 15 twips make a pixel: 1500 / 15 = 100.
    EXPECT_EQ(twipsToPx(1500), 100);
    EXPECT_EQ(pxToTwips(10), 150);
    EXPECT_EQ(clampTwips16(40000), 32767);
    QColor green = colorFromBgr(0xC0FFC0);
    EXPECT_EQ(green, QColor(0xC0, 0xFF, 0xC0));
    // The low byte is red: 0xC0C0FF gives FF, C0, C0. The green value above reads alike in both
    // byte orders, so only this one tells them apart.
    QColor red = colorFromBgr(0xC0C0FF);
    EXPECT_EQ(red, QColor(0xFF, 0xC0, 0xC0));
    EXPECT_EQ(toBgr(red), 0xC0C0FFu);
}
