/*
 * Checks how Relayout scales a window's controls when the window changes size. The first
 * relayoutWindow call for a window name records the size of the window and the place of its
 * controls; later calls compute each place from that record and the present size in percent, not
 * from where the control stands now. Sizes are given in twips, 15 to the pixel, and converted on
 * the way in and out. Since the records live in the Relayout object, the tests also cover a window
 * created again under its old name, a second owner and a nested call.
 */
#include "startup/Relayout.h"
#include "kit/ControlKit.h"

#include "ui/Units.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <gtest/gtest.h>

#include <memory>

using platform::ui::pxToTwips;
using platform::ui::twipsToPx;
using namespace quillor::startup;

namespace {

// Reads the geometry back in twips, so that expected values can be written in the unit the
// controls were placed in. Only multiples of 15 survive the trip through pixels unchanged: 100
// twips become 6 pixels and come back as 90.
QRect twips(QWidget* w) { return QRect(pxToTwips(w->x()), pxToTwips(w->y()), pxToTwips(w->width()), pxToTwips(w->height())); }

// Creates a named child at a place given in twips; the parent owns it. A negative index, the
// default, leaves the control without a control index.
template <class W> W* control(QWidget* parent, const char* name, int l, int t, int w, int h, int index = -1)
{
    auto* c = new W(parent);
    c->setObjectName(QLatin1String(name));
    if (index >= 0) quillor::kit::setControlIndex(c, index);
    c->setGeometry(platform::ui::twipsRect(l, t, w, h));
    return c;
}

// The window starts at 6000 x 3000 twips, which is 400 x 200 pixels, and each test gets a Relayout
// with no records yet.
class RelayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->setObjectName("frmGrow");
        window->resize(twipsToPx(6000), twipsToPx(3000));
    }
    void resizeTw(int w, int h) { window->resize(twipsToPx(w), twipsToPx(h)); }
    std::unique_ptr<QWidget> window;
    Relayout relayout;
};

} // namespace

TEST_F(RelayoutTest, ScalesFromTheRecordedGeometryAndUndoesLaterMoves)
{
    auto* label = control<QLabel>(window.get(), "lblA", 600, 300, 1200, 450);
    auto* combo = control<QComboBox>(window.get(), "cboB", 1500, 900, 1500, 300);
    int comboHeight = combo->height();
    relayout.relayoutWindow(window.get());   // records at 6000 x 3000
    EXPECT_EQ(relayout.widthPercent(window.get()), 100);
    // Moved behind the back of Relayout: at an unchanged size the next call has to put the label
    // back where it was recorded.
    label->move(0, 0);
    relayout.relayoutWindow(window.get());
    EXPECT_EQ(twips(label), QRect(600, 300, 1200, 450));

    resizeTw(12000, 4500);
    EXPECT_EQ(relayout.widthPercent(window.get()), 200);
    EXPECT_EQ(relayout.heightPercent(window.get()), 150);
    relayout.relayoutWindow(window.get());
    // Width is at 200 %, height at 150 %: left 600 becomes 1200, top 300 becomes 450, and the
    // height 450 becomes 675.
    EXPECT_EQ(twips(label), QRect(1200, 450, 2400, 675));
    EXPECT_EQ(twips(combo).topLeft(), QPoint(3000, 1350));
    EXPECT_EQ(twips(combo).width(), 3000);
    EXPECT_EQ(combo->height(), comboHeight);   // a combo box keeps its height
}

TEST_F(RelayoutTest, PercentagesTruncate)
{
    auto* label = control<QLabel>(window.get(), "lblA", 600, 300, 1200, 450);
    relayout.relayoutWindow(window.get());
    // 6045 * 100 / 6000 is 100.75, and the fraction is dropped.
    resizeTw(6045, 3000);   // less than one hundredth wider
    EXPECT_EQ(relayout.widthPercent(window.get()), 100);
    resizeTw(7620, 3000);   // 127 % (7620 * 100 / 6000)
    EXPECT_EQ(relayout.widthPercent(window.get()), 127);
    relayout.relayoutWindow(window.get());
    // Truncated twice: 600 * 127 / 100 is 762 twips, which is 50 whole pixels, or 750 twips.
    EXPECT_EQ(twips(label).left(), 600 * 127 / 100 / 15 * 15);
}

TEST_F(RelayoutTest, NamedExceptionsAndLinesAndParkedControls)
{
    auto* fixed = control<QLabel>(window.get(), "lblsetans", 300, 300, 600, 300, 1);
    auto* pic = control<QLabel>(window.get(), "PicDragType1", 300, 900, 900, 600);
    auto* parked = control<QLabel>(window.get(), "lblParked", 300, 1500, 600, 300);
    auto* line = new LineControl(window.get());
    line->setObjectName("Line1");
    line->setEnds(150, 150, 3000, 150);
    relayout.relayoutWindow(window.get());
    resizeTw(12000, 6000);
    // A negative left marks a control as parked off the window at the time of the relayout.
    parked->move(twipsToPx(-3000), parked->y());
    relayout.relayoutWindow(window.get());
    // lblsetans keeps its place and size, while PicDragType1 below is moved to the doubled
    // position but keeps its size.
    EXPECT_EQ(twips(fixed), QRect(300, 300, 600, 300));
    EXPECT_EQ(twips(pic), QRect(600, 1800, 900, 600));
    EXPECT_EQ(line->X1(), 300);
    EXPECT_EQ(line->X2(), 6000);
    EXPECT_EQ(line->Y2(), 300);
    // A parked control is still scaled, then shifted out of sight by 75000: its recorded left 300
    // doubles to 600 and ends at -74400.
    EXPECT_EQ(pxToTwips(parked->x()), (600 - 75000) / 15 * 15);
}

TEST_F(RelayoutTest, ParkedAtRecordingComesBackAtTheStoredLeft)
{
    // A negative left is stored with 75000 added, so -300 becomes 74700; zero and above stay as
    // they are.
    EXPECT_EQ(normalisedLeft(-300), 74700);
    EXPECT_EQ(normalisedLeft(0), 0);
    auto* parked = control<QLabel>(window.get(), "lblParked", -300, 0, 600, 300);
    relayout.relayoutWindow(window.get());
    ASSERT_FALSE(relayout.controlRecords().empty());
    EXPECT_EQ(relayout.controlRecords().back().left, 74700);
    parked->move(twipsToPx(150), 0);
    relayout.relayoutWindow(window.get());
    EXPECT_EQ(pxToTwips(parked->x()), 74700);
}

TEST_F(RelayoutTest, AWindowLoadedAgainScalesAgainstItsFirstRecording)
{
    control<QLabel>(window.get(), "lblA", 600, 300, 1200, 450);
    relayout.relayoutWindow(window.get());
    window = std::make_unique<QWidget>();
    window->setObjectName("frmGrow");
    resizeTw(12000, 3000);
    auto* again = control<QLabel>(window.get(), "lblA", 0, 0, 100, 100);
    auto* newcomer = control<QLabel>(window.get(), "lblNew", 0, 0, 100, 100, 7);
    relayout.relayoutWindow(window.get());
    // The new window is measured against the 6000 recorded for the first one, so it counts as 200
    // % wide although it was created at that size. The label's own 0, 0, 100, 100 is ignored in
    // favour of the old record.
    EXPECT_EQ(twips(again), QRect(1200, 300, 2400, 450));
    EXPECT_EQ(twips(newcomer), QRect(0, 0, 90, 90));   // no record: left where it is
    EXPECT_EQ(relayout.windowRecords().size(), 1u);
}

// Records belong to their owner: a window of the same name relaid out through
// another owner (another program context, another test) records its own
// geometry and leaves the first owner's records as they were.
TEST_F(RelayoutTest, AnotherOwnerRecordsItsOwnWindows)
{
    control<QLabel>(window.get(), "lblA", 600, 300, 1200, 450);
    relayout.relayoutWindow(window.get());
    QWidget second;
    second.setObjectName("frmGrow");
    second.resize(twipsToPx(12000), twipsToPx(3000));
    auto* label = control<QLabel>(&second, "lblA", 300, 300, 600, 450);
    Relayout other;
    other.relayoutWindow(&second);
    // The same window would be at 200 % for the first owner; here its 12000 is the recorded width.
    EXPECT_EQ(other.widthPercent(&second), 100);
    EXPECT_EQ(twips(label), QRect(300, 300, 600, 450));
    EXPECT_EQ(relayout.controlRecords().size(), 1u);
    EXPECT_EQ(relayout.controlRecords().front().left, 600);
}

TEST_F(RelayoutTest, ARelayoutInsideARelayoutDoesNothing)
{
    // A label that asks for another relayout from its resize event. As Relayout resizes the label,
    // that request arrives while the outer call is still running.
    struct Reentrant : QLabel {
        using QLabel::QLabel;
        QWidget* other = nullptr;
        Relayout* records = nullptr;
        int nested = 0;
        void resizeEvent(QResizeEvent* e) override
        {
            QLabel::resizeEvent(e);
            if (other) {
                ++nested;
                records->relayoutWindow(other);
            }
        }
    };
    QWidget second;
    second.setObjectName("frmSecond");
    second.resize(600, 300);
    auto* inner = control<QLabel>(&second, "lblInner", 150, 150, 300, 300);
    auto* r = new Reentrant(window.get());
    r->setObjectName("lblR");
    r->setGeometry(10, 10, 50, 20);
    window->show();   // resize events reach shown widgets only
    relayout.relayoutWindow(window.get());
    // Set only after the recording call, so that showing and recording the window run without
    // nesting.
    r->other = &second;
    r->records = &relayout;
    resizeTw(12000, 6000);
    relayout.relayoutWindow(window.get());
    // Proves that the nested call took place; without it the record count below would hold for no
    // reason.
    EXPECT_GT(r->nested, 0);
    EXPECT_TRUE(relayout.windowRecords().size() == 1u);   // the nested call recorded nothing
    (void)inner;
}
