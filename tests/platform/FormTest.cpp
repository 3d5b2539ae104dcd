/*
 * Tests window lifetime, scripted message boxes and unit conversion. The fixture registers a
 * factory for a counting form, and the tests drive it through the forms() registry, reading static
 * fields to see which events ran. Message boxes are switched to scripted answers before the first
 * fixture test, so none waits for a click.
 */
#include "ui/Form.h"
#include "ui/MsgBox.h"
#include "ui/Units.h"

#include <QApplication>
#include <QCloseEvent>
#include <gtest/gtest.h>

using namespace platform::ui;

namespace {
struct CountingForm : Form {
    // Static because unloading discards the instance, while the tests still need the counts and
    // the mode afterwards.
    static inline int loads = 0;
    static inline int lastUnloadMode = -1;
    static inline bool refuse = false;
    CountingForm() : Form("frmCounting") {}
    void Form_Load() override { ++loads; }
    void Form_QueryUnload(int& cancel, int mode) override
    {
        lastUnloadMode = mode;
        // A nonzero cancel vetoes the unload, so Unload() returns false and the form stays
        // registered as loaded.
        if (refuse) cancel = 1;
    }
};

class FormTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        MsgBoxScript::enable();
    }
    void SetUp() override
    {
        forms().registerForm("frmCounting", [] { return new CountingForm; });
        CountingForm::loads = 0;
        CountingForm::refuse = false;
    }
    void TearDown() override { forms().unloadAll(); }
};
} // namespace

TEST_F(FormTest, WindowLoadsOnceAndShowingDoesNotReload)
{
    Form* f = forms().get("frmCounting");
    ASSERT_NE(f, nullptr);
    // Fetching a form loads it but leaves it hidden until Show().
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(forms().get("frmCounting"), f);
    f->Show();
    f->Hide();
    f->Show();
    EXPECT_EQ(CountingForm::loads, 1);
    EXPECT_EQ(forms().get("nonexistent"), nullptr);
}

TEST_F(FormTest, CloseBoxAndProgramUnloadAreToldApart)
{
    Form* f = forms().get("frmCounting");
    f->Show();
    f->close();
    EXPECT_EQ(CountingForm::lastUnloadMode, vbFormControlMenu);
    EXPECT_FALSE(forms().isLoaded("frmCounting"));

    // Fetch again after the close: the old pointer belongs to the unloaded window.
    f = forms().get("frmCounting");
    EXPECT_EQ(CountingForm::loads, 2);   // a new instance after an unload
    EXPECT_TRUE(forms().unload("frmCounting"));
    EXPECT_EQ(CountingForm::lastUnloadMode, vbFormCode);
}

TEST_F(FormTest, CancelledUnloadKeepsTheWindow)
{
    Form* f = forms().get("frmCounting");
    CountingForm::refuse = true;
    EXPECT_FALSE(f->Unload());
    EXPECT_TRUE(forms().isLoaded("frmCounting"));
}

TEST_F(FormTest, ScriptedMessageBoxesAnswerFromTheQueueOrTheDefault)
{
    MsgBoxScript::clear();
    MsgBoxScript::answer(vbNo);
    EXPECT_EQ(MsgBox("Are you sure?", vbYesNo), vbNo);
    // The single queued vbNo was used up by the first call. From here the default button answers:
    // the second one, No, here, and the first, Yes, in the next call.
    EXPECT_EQ(MsgBox("Again?", vbYesNo | vbDefaultButton2), vbNo);
    EXPECT_EQ(MsgBox("Again?", vbYesNo), vbYes);
    EXPECT_EQ(MsgBox("Note", vbInformation, "Field"), vbOK);
    ASSERT_EQ(MsgBoxScript::shown().size(), 4u);
    EXPECT_EQ(MsgBoxScript::shown()[0].title, "Prelavorium");
    EXPECT_EQ(MsgBoxScript::shown()[3].title, "Field");
}

TEST(Units, TwipsAndColours)
{
    // The scale is 15 twips to a pixel: 1500 / 15 = 100, and 10 * 15 = 150 the other way.
    EXPECT_EQ(twipsToPx(1500), 100);
    EXPECT_EQ(pxToTwips(10), 150);
    EXPECT_EQ(clampTwips16(40000), 32767);
    QColor green = vbColor(0xC0FFC0);
    EXPECT_EQ(green, QColor(0xC0, 0xFF, 0xC0));
    // Red sits in the lowest byte, so 0xC0C0FF is red FF, green C0, blue C0. The green value above
    // reads the same in both byte orders; this one would expose a swap.
    QColor red = vbColor(0xC0C0FF);
    EXPECT_EQ(red, QColor(0xFF, 0xC0, 0xC0));
    EXPECT_EQ(toVbColor(red), 0xC0C0FFu);
}
