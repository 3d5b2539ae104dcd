#include "examwindow/ControlKit.h"

#include "startup/Relayout.h"

#include "ui/MessageBox.h"
#include "ui/Units.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QRadioButton>
#include <QVariant>

namespace quillor::examwindow {

using namespace platform::ui;

void setBackColor(QWidget* w, std::uint32_t color)
{
    w->setProperty("BackColor", static_cast<qulonglong>(color));
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colorFromBgr(color));
    p.setColor(QPalette::Button, colorFromBgr(color));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

std::uint32_t backColor(const QWidget* w)
{
    QVariant v = w->property("BackColor");
    return v.isValid() ? static_cast<std::uint32_t>(v.toULongLong()) : kSystemWindowBackground;
}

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
    if (auto* l = qobject_cast<QLabel*>(w)) l->setText(caption);
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(caption);
}

QFrame* makeFrame(QWidget* parent, const char* name, int left, int top, int width, int height, std::uint32_t color)
{
    auto* f = makeControl<QFrame>(parent, name, left, top, width, height);
    f->setFrameShape(QFrame::NoFrame);
    setBackColor(f, color);
    return f;
}

void setControlIndex(QWidget* w, int index) { quillor::startup::setArrayIndex(w, index); }
int controlIndex(const QWidget* w) { return w->property("arrayIndex").toInt(); }

void uncheckOption(QRadioButton* b)
{
    b->setAutoExclusive(false);
    b->setChecked(false);
    b->setAutoExclusive(true);
}

void reportFailure(const std::exception& e) { messageBox(QString::fromUtf8(e.what()), box::Critical); }

} // namespace quillor::examwindow
