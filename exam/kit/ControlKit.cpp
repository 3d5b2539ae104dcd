/*
 * Builds and places Qt controls from twips coordinates, and keeps what Qt has no field for, such
 * as a raw colour value or an array index, in dynamic properties of the widget. A window first
 * gets its client area from fixedFrame or frameWithMenu, is then filled with controls, and is last
 * fitted by fitFixedFrameToControls or sizeBelowMenu, which measure the controls already present.
 * Places are set through the tw functions, so a later read gives back the exact twips.
 */
#include "kit/ControlKit.h"

#include "files/Files.h"
#include "ui/MessageBox.h"
#include "ui/TextFit.h"
#include "ui/Units.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPixmap>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariant>

#include <algorithm>

namespace quillor::kit {

using namespace platform::ui;

void setBackColor(QWidget* w, std::uint32_t color)
{
    // The property holds the value as given, so backColor returns exactly that; the palette holds
    // only the colour it was turned into.
    w->setProperty("BackColor", static_cast<qulonglong>(color));
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colorFromBgr(color));
    p.setColor(QPalette::Button, colorFromBgr(color));
    p.setColor(QPalette::Base, colorFromBgr(color));   // text boxes and lists
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

std::uint32_t backColor(const QWidget* w)
{
    // A control that never went through setBackColor reads as the window background, whatever its
    // palette shows.
    QVariant v = w->property("BackColor");
    return v.isValid() ? static_cast<std::uint32_t>(v.toULongLong()) : kSystemWindowBackground;
}

void setForeColor(QWidget* w, std::uint32_t color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colorFromBgr(color));
    w->setPalette(p);
}

// Read from the palette, unlike backColor, so the result is the converted colour and not
// necessarily the value passed to setForeColor.
std::uint32_t foreColor(const QWidget* w) { return toBgr(w->palette().color(QPalette::WindowText)); }

QFont bookAntiqua(double points, bool underline)
{
    QFont f(QStringLiteral("Book Antiqua"));
    f.setPointSizeF(points);
    f.setUnderline(underline);
    return f;
}

void setUpControl(QWidget* w, const char* name, int left, int top, int width, int height, const QString& caption)
{
    w->setObjectName(QString::fromLatin1(name));
    w->setFont(bookAntiqua(11.25));
    tw::setGeometry(w, left, top, width, height);
    if (caption.isEmpty()) return;
    // Widgets that are neither labels nor buttons ignore the caption.
    if (auto* l = qobject_cast<QLabel*>(w)) l->setText(caption);
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(caption);
}

QLabel* autoLabel(QWidget* parent, const char* name, int left, int top, const QString& text)
{
    // 100 by 255 is only a starting size. adjustSize replaces it in pixels, after which tw::width
    // and tw::height convert from the pixels unless these happen to be unchanged.
    auto* l = placeControl<QLabel>(parent, name, left, top, 100, 255);
    l->setText(text);
    l->adjustSize();
    return l;
}

namespace {
// The margin kept below the lowest control of a window.
constexpr int kBottomMarginTw = 120;
} // namespace

QWidget* fixedFrame(QWidget* window, int widthTw, int heightTw, QMenuBar** menuBar)
{
    int menuPx = 0;
    if (menuBar) {
        *menuBar = new QMenuBar(window);
        (*menuBar)->setObjectName(QStringLiteral("qt_menubar"));
        // An empty menu bar has no height yet: size it for one line of its font.
        menuPx = std::max((*menuBar)->sizeHint().height(), (*menuBar)->fontMetrics().height() + 8);
    }
    const int w = twipsToPx(widthTw);
    // Only the height gives up the frame allowance; the width is used whole.
    const int h = twipsToPx(heightTw - kWindowFrameTwips);
    auto* client = new QWidget(window);
    client->setObjectName(QStringLiteral("qt_client"));
    client->setGeometry(0, menuPx, w, h);
    if (menuBar) (*menuBar)->setGeometry(0, 0, w, menuPx);
    window->setFixedSize(w, h + menuPx);
    return client;
}

void fitFixedFrameToControls(QWidget* window, QWidget* client)
{
    const int bottom = heightToHoldControls(client, twipsToPx(kBottomMarginTw));
    if (bottom == client->height()) return;
    client->resize(client->width(), bottom);
    // setFixedSize pinned the window earlier, so growing it means pinning it anew. client->y() is
    // the height of the menu bar, or 0 without one.
    window->setFixedSize(window->width(), client->y() + bottom);
}

QWidget* frameWithMenu(QWidget* window, QMenuBar*& menuBar)
{
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menuBar = new QMenuBar(window);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    layout->setMenuBar(menuBar);
    auto* client = new QWidget(window);
    client->setObjectName(QStringLiteral("client"));
    layout->addWidget(client);
    return client;
}

QSize sizeBelowMenu(QWidget* window, QWidget* client, QMenuBar* menuBar, int widthTw, int heightTw)
{
    // The designed size has to be set before the controls are measured, as the measurement starts
    // from the client.
    client->resize(twipsToPx(widthTw), twipsToPx(heightTw - kWindowFrameTwips));
    const int clientHeight = heightToHoldControls(client, twipsToPx(kBottomMarginTw));
    // In a narrow window the menu bar can wrap onto further rows, which heightForWidth takes into
    // account; the larger of the two heights is reserved.
    const int menuHeight = std::max(menuBar->sizeHint().height(), menuBar->heightForWidth(twipsToPx(widthTw)));
    const QSize size(twipsToPx(widthTw), menuHeight + clientHeight);
    window->resize(size);
    return size;
}

QAction* menuItem(QMenu* menu, const QString& text, std::function<void()> handler)
{
    QAction* a = menu->addAction(text);
    // The menu is the context object, so the connection ends with it. The lambda drops the checked
    // flag that triggered passes.
    if (handler) QObject::connect(a, &QAction::triggered, menu, [h = std::move(handler)] { h(); });
    else a->setEnabled(false);
    return a;
}

QFrame* makeFrame(QWidget* parent, const char* name, int left, int top, int width, int height, std::uint32_t color)
{
    auto* f = makeControl<QFrame>(parent, name, left, top, width, height);
    f->setFrameShape(QFrame::NoFrame);
    setBackColor(f, color);
    return f;
}

QScrollBar* makeScrollBar(QWidget* parent, const char* name, Qt::Orientation orientation, int left, int top, int width,
                          int height)
{
    auto* s = new QScrollBar(orientation, parent);
    s->setObjectName(QString::fromLatin1(name));
    tw::setGeometry(s, left, top, width, height);
    // With the range 0 to 0 the value cannot move, so valueChanged stays silent until a maximum is
    // set.
    s->setRange(0, 0);
    s->setSingleStep(360);
    s->setPageStep(360);
    s->hide();
    return s;
}

bool showPicture(QLabel* box, const std::string& path)
{
    const auto file = platform::files::confine(platform::files::appFolder(), path);
    QPixmap pix;
    // When confine yields no path, the load is skipped and the label gets the message below.
    if (file && pix.load(QString::fromStdString(file->string()))) {
        box->setPixmap(pix);
        // The label takes the picture's size, which callers can then read back through tw::width
        // and tw::height.
        tw::setWidth(box, platform::ui::pxToTwips(pix.width()));
        tw::setHeight(box, platform::ui::pxToTwips(pix.height()));
        return true;
    }
    // setText replaces the label's former content, while its size stays as it was.
    box->setText(QStringLiteral("The picture \"%1\" cannot be shown.").arg(qtext(path)));
    box->setWordWrap(true);
    box->setAlignment(Qt::AlignCenter);
    return false;
}

QScrollBar* makeVerticalScrollBar(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    return makeScrollBar(parent, name, Qt::Vertical, left, top, width, height);
}

bool showScrollBarFor(QScrollBar* bar, int bottom, int frameHeight)
{
    // A bottom exactly at the frame's height still fits. A bar shown earlier is not hidden here.
    if (bottom <= frameHeight) return false;
    bar->show();
    // The maximum comes from the whole bottom, not from the part beyond the frame: a bottom of
    // 7000 in a frame of 6000 gives clampTwips16(7000), not 1000.
    bar->setMaximum(clampTwips16(bottom));
    return true;
}

void KeptPlaces::keep(QWidget* w)
{
    // The QRect serves as a holder of four twips values; it is not a pixel rectangle.
    const QRect r(tw::left(w), tw::top(w), tw::width(w), tw::height(w));
    // The pointer of a deleted control turns null, so its old record cannot match a new control
    // that happens to get the same address.
    for (auto& [widget, place] : places_)
        if (widget == w) {
            place = r;
            return;
        }
    places_.emplace_back(w, r);
}

void KeptPlaces::restore() const
{
    // Records of deleted controls are skipped. The list is left as it is, so restore can be run
    // repeatedly.
    for (const auto& [widget, place] : places_)
        if (widget) tw::setGeometry(widget, place.x(), place.y(), place.width(), place.height());
}

namespace {
constexpr int kQuestionTextMargin = 1860;
} // namespace

QLabel* makeQuestionLabel(QWidget* frame, const char* name, int left, int top)
{
    auto* l = makeControl<QLabel>(frame, name, left, top, tw::width(frame) - kQuestionTextMargin, 300);
    l->setWordWrap(true);
    // Text that looks like markup is shown as typed instead of being rendered as rich text.
    l->setTextFormat(Qt::PlainText);
    setBackColor(l, kWhite);
    setControlIndex(l, 0);
    return l;
}

int showQuestionText(QLabel* label, const QString& text, bool greyed)
{
    // Width and text must both be set before autoSizeLabel, because the wrapped height depends on
    // them. Taking the width from the parent again follows a frame that was resized since.
    tw::setWidth(label, tw::width(label->parentWidget()) - kQuestionTextMargin);
    label->setText(text);
    tw::autoSizeLabel(label);
    label->setEnabled(!greyed);
    label->show();
    return tw::top(label);
}

void setControlIndex(QWidget* w, int index) { w->setProperty("arrayIndex", index); }
// A control without the property reads as index 0, the same as a template, because an invalid
// QVariant converts to 0.
int controlIndex(const QWidget* w) { return w->property("arrayIndex").toInt(); }

void setOption(QAbstractButton* b, bool on)
{
    if (b->isChecked() == on) return;
    if (on) {
        b->setChecked(true);   // an exclusive group clears its other buttons
        return;
    }
    // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is lifted for
    // that one call. The earlier setting is put back rather than true, which keeps a non-exclusive
    // group non-exclusive.
    if (QButtonGroup* g = b->group()) {
        const bool exclusive = g->exclusive();
        g->setExclusive(false);
        b->setChecked(false);
        g->setExclusive(exclusive);
        return;
    }
    // Without a group the button's own autoExclusive flag has the same effect and gets the same
    // treatment; for a check box it is normally false already.
    const bool exclusive = b->autoExclusive();
    b->setAutoExclusive(false);
    b->setChecked(false);
    b->setAutoExclusive(exclusive);
}

bool loadAppPicture(QLabel* box, const std::string& relativePath)
{
    std::string relative = relativePath;
    // Qt and the file system accept "/" on every platform, "\\" only on Windows. The message below
    // still names the path as it was given.
    std::replace(relative.begin(), relative.end(), '\\', '/');
    const auto path = platform::files::confine(platform::files::appFolder(), relative);
    QPixmap picture;
    if (path && platform::files::fileExists(*path)) picture.load(QString::fromStdString(path->string()));
    // A null pixmap covers each failure at once: no path from confine, no such file, or a file
    // that Qt cannot decode. Unlike showPicture, success leaves the label's size alone.
    if (picture.isNull()) {
        messageBox(QStringLiteral("53 - File not found: ") + QString::fromStdString(relativePath), box::OkOnly);
        return false;
    }
    box->setPixmap(picture);
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return true;
}

void reportFailure(const std::exception& e) { messageBox(QString::fromUtf8(e.what()), box::Critical); }

} // namespace quillor::kit
