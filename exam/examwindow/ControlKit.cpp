/*
 * Gives the exam window's widgets their look, geometry and index, with positions in twips.
 * Background colours are set and read back as numbers, so one control can take another's colour.
 * The builders return controls already named, placed and coloured, and a scroll bar starts hidden
 * with nothing to scroll.
 */
#include "examwindow/ControlKit.h"

#include "startup/Modresizeform.h"

#include "ui/MsgBox.h"
#include "ui/Units.h"
#include "files/Files.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QScrollBar>
#include <QRadioButton>
#include <QVariant>

namespace quillor::examwindow {

using namespace platform::ui;

void setBackColor(QWidget* w, std::uint32_t color)
{
    // The number is kept as a property beside the palette so that backColor can return it
    // unchanged. A widget that never got one reads as vbWindowBackground.
    w->setProperty("BackColor", static_cast<qulonglong>(color));
    QPalette p = w->palette();
    p.setColor(QPalette::Window, vbColor(color));
    p.setColor(QPalette::Button, vbColor(color));
    w->setPalette(p);
    // Without this a plain widget or label would not paint the palette's Window colour.
    w->setAutoFillBackground(true);
}

std::uint32_t backColor(const QWidget* w)
{
    QVariant v = w->property("BackColor");
    return v.isValid() ? static_cast<std::uint32_t>(v.toULongLong()) : vbWindowBackground;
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
    // An empty caption leaves the text alone, and widgets that are neither labels nor buttons
    // ignore a caption.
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

QScrollBar* makeScrollBar(QWidget* parent, const char* name, Qt::Orientation orientation, int left, int top, int width,
                          int height)
{
    auto* s = new QScrollBar(orientation, parent);
    s->setObjectName(QString::fromLatin1(name));
    tw::setGeometry(s, left, top, width, height);
    s->setRange(0, 0);
    s->setSingleStep(360);
    s->setPageStep(360);
    s->hide();
    return s;
}

// Loads only a path that confine accepts against the application folder. On success the box takes
// the picture's size. On failure it keeps its size, and the message replaces any earlier picture.
bool showPicture(QLabel* box, const std::string& path)
{
    const auto file = platform::files::confine(platform::files::appFolder(), path);
    QPixmap pix;
    if (file && pix.load(QString::fromStdString(file->string()))) {
        box->setPixmap(pix);
        tw::setWidth(box, platform::ui::pxToTwips(pix.width()));
        tw::setHeight(box, platform::ui::pxToTwips(pix.height()));
        return true;
    }
    box->setText(QStringLiteral("The picture \"%1\" cannot be shown.").arg(qtext(path)));
    box->setWordWrap(true);
    box->setAlignment(Qt::AlignCenter);
    return false;
}

void setControlIndex(QWidget* w, int index) { Modresizeform_SetIndex(w, index); }
// A widget without the property gives 0, the same as the first element of an array.
int controlIndex(const QWidget* w) { return w->property("vbIndex").toInt(); }

void uncheckOption(QRadioButton* b)
{
    // Qt refuses to uncheck the checked button of an auto-exclusive group, so exclusivity is
    // lifted for the moment of the change and then put back.
    b->setAutoExclusive(false);
    b->setChecked(false);
    b->setAutoExclusive(true);
}

void reportFailure(const std::exception& e) { MsgBox(QString::fromUtf8(e.what()), vbCritical); }

} // namespace quillor::examwindow
