#include "examwindow/BlankTextLines.h"
#include "examwindow/ControlKit.h"

#include "ui/Units.h"

#include <QFontMetrics>
#include <QLabel>

namespace quillor::examwindow {

namespace {

const QString kRoomUnderBlank = QString(25, QLatin1Char(' '));

// Width of a one-line label: its text's advance, trailing spaces included.
void fitOneLine(QLabel* l)
{
    if (l->wordWrap()) return;
    tw::setWidth(l, platform::ui::pxToTwips(QFontMetrics(l->font()).horizontalAdvance(l->text())));
}

void wrapIfLong(QLabel* l, int wrapAt, int wrapWidth)
{
    if (wrapAt <= 0 || l->wordWrap() || tw::width(l) < wrapAt) return;
    tw::setWidth(l, wrapWidth);
    l->setWordWrap(true);
    tw::autoSizeLabel(l);
}

void append(QLabel* l, const QString& piece, int wrapAt, int wrapWidth)
{
    l->setText(l->text() + piece);
    fitOneLine(l);
    if (l->wordWrap()) tw::autoSizeLabel(l);
    wrapIfLong(l, wrapAt, wrapWidth);
}

} // namespace

QStringList blankTextLines(const QString& text) { return text.split(QStringLiteral("\r\n")); }

int blankCount(const QString& text)
{
    int n = 0;
    for (qsizetype at = text.indexOf(kBlankMarker); at >= 0; at = text.indexOf(kBlankMarker, at + kBlankMarker.size()))
        ++n;
    return n;
}

BlankTextLayout layBlankText(const QString& text, std::vector<QLabel*>& lines, const std::function<QWidget*(int)>& blank,
                             int wrapAt, int wrapWidth)
{
    BlankTextLayout out;
    const QStringList parts = blankTextLines(text);
    QLabel* first = lines[0];
    first->setText(QString());
    first->setTextFormat(Qt::PlainText);
    fitOneLine(first);
    first->show();
    out.lineTops.push_back(tw::top(first));
    for (int i = 1; i < parts.size(); ++i) {
        QLabel* above = lines[i - 1];
        QLabel* l = loadElement(lines);
        l->setTextFormat(Qt::PlainText);
        l->setAutoFillBackground(first->autoFillBackground());
        l->setPalette(first->palette());
        l->setFrameShape(first->frameShape());
        tw::setTop(l, tw::top(above) + tw::height(above));
        fitOneLine(l);
        l->show();
        out.lineTops.push_back(tw::top(l));
    }
    int k = 0;
    for (int p = 0; p < parts.size(); ++p) {
        QLabel* line = lines[p];
        QString rest = parts[p];
        for (qsizetype at = rest.indexOf(kBlankMarker); at >= 0; at = rest.indexOf(kBlankMarker)) {
            const QString before = rest.left(at);
            if (!before.trimmed().isEmpty()) append(line, before, wrapAt, wrapWidth);
            QWidget* b = blank(k);
            tw::setTop(b, tw::top(line));
            tw::setLeft(b, tw::left(line) + tw::width(line));
            tw::setHeight(b, tw::height(line));
            b->show();
            b->raise();
            append(line, kRoomUnderBlank, wrapAt, wrapWidth);
            out.blankTops.push_back(tw::top(b));
            ++k;
            rest = rest.mid(at + kBlankMarker.size());
        }
        rest.remove(QLatin1Char('\r'));
        append(line, rest, wrapAt, wrapWidth);
    }
    return out;
}

void clearBlankText(std::vector<QLabel*>& lines)
{
    unloadElements(lines);
    lines[0]->setText(QString());
    lines[0]->setWordWrap(false);
    lines[0]->hide();
}

} // namespace quillor::examwindow
