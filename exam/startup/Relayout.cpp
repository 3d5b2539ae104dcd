/*
 * Scales a window's controls in proportion to its inner size. relayoutWindow walks the named
 * descendants and hands each to relayoutControl, which asks widthPercent and heightPercent for the
 * two ratios; the first of these calls stores the window and its controls as the base. Scaled
 * values are computed from that base and not from the present geometry, so rounding does not build
 * up over many resizes. Positions are held in twips and turned into pixels when a widget is placed
 * or painted.
 */
#include "startup/Relayout.h"

#include "kit/ControlKit.h"

#include "ui/Units.h"

#include <QComboBox>
#include <QListWidget>
#include <QListView>
#include <QPainter>
#include <QVariant>

#include <cmath>

using platform::ui::pxToTwips;
using platform::ui::twipsToPx;

namespace quillor::startup {

namespace {

// Twips added to a negative left so that a control parked off the left edge can be scaled like the
// others. For example -74000 is recorded as 1000; at 150 percent it becomes 1500, and taking the
// offset off again gives -73500, still out of sight.
constexpr int kParkOffset = 75000;

int indexOf(QWidget* w) { return kit::controlIndex(w); }

bool isControl(QWidget* w)
{
    const QString n = w->objectName();
    return !n.isEmpty() && !n.startsWith(QLatin1String("qt_"));
}

// Scaled value: a 32-bit product divided by 100, truncating toward zero.
int scaled(int v, int pct) { return static_cast<int>(static_cast<long long>(v) * pct / 100); }

QString windowName(QWidget* window) { return window->objectName(); }

} // namespace

LineControl::LineControl(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

// The end points stay exact in twips while the widget gets their bounding rectangle. A horizontal
// line has no height, so the minimum of 1 plus 1 gives it 2 pixels to paint in.
void LineControl::setEnds(int x1, int y1, int x2, int y2)
{
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    int l = std::min(x1, x2), t = std::min(y1, y2);
    int r = std::max(x1, x2), b = std::max(y1, y2);
    setGeometry(twipsToPx(l), twipsToPx(t), std::max(1, twipsToPx(r - l)) + 1, std::max(1, twipsToPx(b - t)) + 1);
    update();
}

void LineControl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    int l = std::min(x1_, x2_), t = std::min(y1_, y2_);
    p.drawLine(twipsToPx(x1_ - l), twipsToPx(y1_ - t), twipsToPx(x2_ - l), twipsToPx(y2_ - t));
}

int normalisedLeft(int value) { return value < 0 ? value + kParkOffset : value; }

std::vector<QWidget*> relayoutControlsOf(QWidget* window)
{
    std::vector<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (isControl(w)) out.push_back(w);
    return out;
}


int Relayout::findWindowRecord(QWidget* window) const
{
    const auto& recs = windowRecords_;
    for (std::size_t i = 0; i < recs.size(); ++i)
        if (recs[i].name == windowName(window)) return static_cast<int>(i);
    return -1;
}

int Relayout::findControlRecord(QWidget* control, const QString& formName) const
{
    const auto& recs = controlRecords_;
    int idx = indexOf(control);
    for (std::size_t i = 0; i < recs.size(); ++i) {
        const auto& r = recs[i];
        if (r.formName == formName && r.name == control->objectName() && r.index == idx) return static_cast<int>(i);
    }
    return -1;
}

void Relayout::addControlRecord(QWidget* control, const QString& formName)
{
    RelayoutRecord r;
    r.name = control->objectName();
    r.index = indexOf(control);
    r.formName = formName;
    // A line is recorded by its ends, not by a size: top and left hold the first end, height and
    // width the second.
    if (auto* line = qobject_cast<LineControl*>(control)) {
        r.top = line->Y1();
        r.left = normalisedLeft(line->X1());
        r.height = line->Y2();
        r.width = normalisedLeft(line->X2());
    } else {
        r.top = pxToTwips(control->y());
        r.left = normalisedLeft(pxToTwips(control->x()));
        r.height = pxToTwips(control->height());
        r.width = pxToTwips(control->width());
        r.fontSize = static_cast<int>(std::lround(control->font().pointSizeF()));
    }
    controlRecords_.push_back(r);
}

int Relayout::addWindowRecord(QWidget* window)
{
    RelayoutRecord r;
    r.name = windowName(window);
    QRect fg = window->frameGeometry();
    r.top = pxToTwips(fg.y());
    r.left = pxToTwips(fg.x());
    r.height = pxToTwips(fg.height());
    r.width = pxToTwips(fg.width());
    r.scaleHeight = pxToTwips(window->height());
    r.scaleWidth = pxToTwips(window->width());
    windowRecords_.push_back(r);
    int at = static_cast<int>(windowRecords_.size()) - 1;
    for (QWidget* c : relayoutControlsOf(window))
        if (findControlRecord(c, r.name) < 0) addControlRecord(c, r.name);
    return at;
}

// The present inner width as a whole percentage of the recorded one, rounded down: 16000 against
// 10800 gives 148. An unknown window is recorded on the spot, so its first result is 100.
int Relayout::widthPercent(QWidget* window)
{
    int i = findWindowRecord(window);
    if (i < 0) i = addWindowRecord(window);
    int recorded = windowRecords_[static_cast<std::size_t>(i)].scaleWidth;
    // A window recorded without inner size keeps its controls unscaled.
    if (recorded <= 0) return 100;
    return static_cast<int>(static_cast<long long>(pxToTwips(window->width())) * 100 / recorded);
}

int Relayout::heightPercent(QWidget* window)
{
    int i = findWindowRecord(window);
    if (i < 0) i = addWindowRecord(window);
    int recorded = windowRecords_[static_cast<std::size_t>(i)].scaleHeight;
    if (recorded <= 0) return 100;
    return static_cast<int>(static_cast<long long>(pxToTwips(window->height())) * 100 / recorded);
}

void Relayout::relayoutControl(QWidget* control, QWidget* window)
{
    // The percentages come first because they create the records that findControlRecord looks up
    // on a window's first relayout.
    int W = widthPercent(window);
    int H = heightPercent(window);
    int ri = findControlRecord(control, windowName(window));
    // A control created after the recording has no base geometry: left as it is.
    if (ri < 0) return;
    const RelayoutRecord r = controlRecords_[static_cast<std::size_t>(ri)];

    if (auto* line = qobject_cast<LineControl*>(control)) {
        // A parked end was recorded with the offset added. The line's present sign decides whether
        // the offset comes off, so a line parked or brought back since the recording stays that
        // way.
        int x1 = scaled(r.left, W) - (line->X1() < 0 ? kParkOffset : 0);
        int x2 = scaled(r.width, W) - (line->X2() < 0 ? kParkOffset : 0);
        line->setEnds(x1, scaled(r.top, H), x2, scaled(r.height, H));
        return;
    }

    int curLeft = pxToTwips(control->x());
    int left = scaled(r.left, W) - (curLeft < 0 ? kParkOffset : 0);
    int top = scaled(r.top, H);
    int width = scaled(r.width, W);
    int height = scaled(r.height, H);

    if (qobject_cast<QListWidget*>(control) || qobject_cast<QListView*>(control)) {
        // A list directly inside a combo box keeps its font; other lists get bold Courier New at
        // their present point size.
        if (!qobject_cast<QComboBox*>(control->parentWidget())) {
            QFont f(QStringLiteral("Courier New"));
            f.setPointSizeF(control->font().pointSizeF());
            f.setBold(true);
            control->setFont(f);
        }
    }

    const QString name = control->objectName();
    const int curTop = pxToTwips(control->y());
    const int curWidth = pxToTwips(control->width());
    const int curHeight = pxToTwips(control->height());
    // These four scale vertically but keep their present left and width.
    if (name == QLatin1String("rtfScale") || name == QLatin1String("rtfPass") || name == QLatin1String("RichTextBox1")
        || name == QLatin1String("rtfFail")) {
        left = curLeft;
        width = curWidth;
    } else if (name == QLatin1String("frarevtooltip") || name == QLatin1String("lblrevtooltip")
               || name == QLatin1String("PicDragType1") || name == QLatin1String("piccorans")) {
        // These keep their present size and just move.
        width = curWidth;
        height = curHeight;
    } else if (name == QLatin1String("lblsetans") || name == QLatin1String("lblrevcorans")) {
        return;   // never moved
    }
    (void)curTop;

    // A combo box keeps its present height whatever the scale.
    if (qobject_cast<QComboBox*>(control)) height = curHeight;
    control->setGeometry(twipsToPx(left), twipsToPx(top), twipsToPx(width), twipsToPx(height));
}

// The call for the first control records the entire window before anything moves, so the later
// controls are recorded at their untouched geometry.
void Relayout::relayoutWindow(QWidget* window)
{
    if (resizing_) return;
    resizing_ = true;
    for (QWidget* c : relayoutControlsOf(window)) relayoutControl(c, window);
    resizing_ = false;
}

} // namespace quillor::startup
