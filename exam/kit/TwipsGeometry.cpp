/*
 * Stores, for each coordinate of a widget, the twips it was set to together with the pixels they
 * became. A read returns those twips while the widget still has these pixels, and converts the
 * present pixels once something else has moved or resized it. Code that needs exact twips must
 * therefore place widgets through these setters.
 */
#include "kit/TwipsGeometry.h"

#include "ui/Units.h"

#include <QLabel>
#include <QVariant>

namespace quillor::kit::tw {

namespace {
using platform::ui::pxToTwips;
using platform::ui::twipsToPx;

// Each coordinate is stored as a pair (twips, pixels) under its own property.
int read(const QWidget* w, const char* prop, int px)
{
    QVariant v = w->property(prop);
    if (v.isValid()) {
        QPoint p = v.toPoint();   // x = twips, y = pixels
        // With (1000, 67) stored, a widget at 67 pixels reads as 1000, while one since moved to 70
        // reads as pxToTwips(70).
        if (p.y() == px) return p.x();
    }
    return pxToTwips(px);
}

void remember(QWidget* w, const char* prop, int twips, int px) { w->setProperty(prop, QPoint(twips, px)); }

} // namespace

int left(const QWidget* w) { return read(w, "twLeft", w->x()); }
int top(const QWidget* w) { return read(w, "twTop", w->y()); }
int width(const QWidget* w) { return read(w, "twWidth", w->width()); }
int height(const QWidget* w) { return read(w, "twHeight", w->height()); }

void setLeft(QWidget* w, int t)
{
    int px = twipsToPx(t);
    w->move(px, w->y());
    remember(w, "twLeft", t, px);
}

void setTop(QWidget* w, int t)
{
    int px = twipsToPx(t);
    w->move(w->x(), px);
    remember(w, "twTop", t, px);
}

void setWidth(QWidget* w, int t)
{
    // A negative size becomes 0 pixels, but the twips are remembered as given, so -300 reads back
    // as -300 while the widget is 0 wide.
    int px = std::max(0, twipsToPx(t));
    w->resize(px, w->height());
    remember(w, "twWidth", t, px);
}

void setHeight(QWidget* w, int t)
{
    int px = std::max(0, twipsToPx(t));
    w->resize(w->width(), px);
    remember(w, "twHeight", t, px);
}

void setGeometry(QWidget* w, int l, int t, int wd, int h)
{
    setLeft(w, l);
    setTop(w, t);
    setWidth(w, wd);
    setHeight(w, h);
}

void autoSizeLabel(QWidget* label)
{
    auto* l = qobject_cast<QLabel*>(label);
    if (!l) return;
    int px = l->heightForWidth(l->width());
    // heightForWidth is negative for a label that does not wrap; its size hint is used then.
    if (px < 0) px = l->sizeHint().height();
    setHeight(l, pxToTwips(px));
}

void autoSizeOneLine(QWidget* label)
{
    auto* l = qobject_cast<QLabel*>(label);
    if (!l) return;
    QSize s = l->sizeHint();
    setWidth(l, pxToTwips(s.width()));
    setHeight(l, pxToTwips(s.height()));
}

double fontSize(const QWidget* w) { return w->font().pointSizeF(); }

void setFontSize(QWidget* w, double points)
{
    QFont f = w->font();
    f.setPointSizeF(points);
    w->setFont(f);
}

} // namespace quillor::kit::tw
