#include "examwindow/BlankTextLines.h"
#include "kit/ControlKit.h"

#include "ui/Units.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTextLayout>
#include <QVariant>

#include <cmath>

using namespace quillor::kit;


namespace quillor::examwindow {

namespace {

// The room under a blank is made of no-break spaces: a wrapping line never
// breaks inside it, so the whole gap, and the blank over it, stays on one
// visual line.
const QString kRoomUnderBlank = QString(25, QChar(0x00A0));
// The height of one text line of the line labels, kept on the template the
// first time it is laid out: a line that wrapped grows, and every later
// question starts again from one text line.
const char* const kOneLineHeight = "oneLineHeightTwips";

int oneLineHeight(QLabel* first)
{
    if (!first->property(kOneLineHeight).isValid()) first->setProperty(kOneLineHeight, tw::height(first));
    return first->property(kOneLineHeight).toInt();
}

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

// The spaces left in a line under a blank control: 25, or as many as make
// the control's width in the line's font when it is wider (with a pixel or
// two for the rounding of the control's place).
QString roomUnder(const QLabel* line, int blankWidth)
{
    if (blankWidth <= 0) return kRoomUnderBlank;
    const QFontMetrics fm(line->font());
    const int px = platform::ui::twipsToPx(blankWidth) + 2;
    QString room = kRoomUnderBlank;
    while (fm.horizontalAdvance(room) < px) room += QChar(0x00A0);
    return room;
}

// A blank of a line: the control, and where its room starts in the line's text.
struct Gap {
    QWidget* control;
    qsizetype at;
};

// Where the text of a word-wrapped label is drawn inside it: a label draws
// inside its contents, less its margin and indent (half an "x" on a framed
// label that sets none).
QRect textArea(const QLabel* l)
{
    QRect area = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    int indent = l->indent();
    if (indent < 0) indent = l->frameWidth() > 0 ? QFontMetrics(l->font()).horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    return area.adjusted(indent, 0, 0, 0);
}

// Puts every blank of a line over its gap, as the line is finally laid out: on
// a line that wrapped, at the visual line and the place the gap fell on, found
// by laying the text out as the label draws it (word wrap, whole-pixel lines).
void placeAtGaps(QLabel* line, const std::vector<Gap>& gaps, std::vector<int>& blankTops)
{
    const QString text = line->text();
    if (!line->wordWrap()) {
        const QFontMetrics fm(line->font());
        for (const Gap& g : gaps) {
            tw::setTop(g.control, tw::top(line));
            tw::setLeft(g.control, tw::left(line) + platform::ui::pxToTwips(fm.horizontalAdvance(text.left(g.at))));
            blankTops.push_back(tw::top(g.control));
        }
        return;
    }
    const QRect area = textArea(line);
    QTextLayout layout(text, line->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const qreal leading = QFontMetricsF(line->font()).leading();
    qreal y = -leading;
    layout.beginLayout();
    for (QTextLine visual = layout.createLine(); visual.isValid(); visual = layout.createLine()) {
        visual.setLineWidth(area.width());
        y = std::ceil(y + leading);
        visual.setPosition(QPointF(0, y));
        y += visual.height();
    }
    layout.endLayout();
    for (const Gap& g : gaps) {
        const QTextLine visual = layout.lineForTextPosition(static_cast<int>(g.at));
        const int x = static_cast<int>(std::lround(visual.cursorToX(static_cast<int>(g.at))));
        tw::setTop(g.control, tw::top(line) + platform::ui::pxToTwips(area.top() + static_cast<int>(visual.y())));
        tw::setLeft(g.control, tw::left(line) + platform::ui::pxToTwips(area.left() + x));
        blankTops.push_back(tw::top(g.control));
    }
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
                             int wrapAt, int wrapWidth, int blankWidth)
{
    BlankTextLayout out;
    const QStringList parts = blankTextLines(text);
    QLabel* first = lines[0];
    const int lineHeight = oneLineHeight(first);
    first->setText(QString());
    first->setTextFormat(Qt::PlainText);
    first->setWordWrap(false);
    tw::setHeight(first, lineHeight);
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
        // A line above that wrapped has grown: this one starts below it.
        if (p > 0) {
            tw::setTop(line, tw::top(lines[p - 1]) + tw::height(lines[p - 1]));
            out.lineTops[static_cast<std::size_t>(p)] = tw::top(line);
        }
        QString rest = parts[p];
        std::vector<Gap> gaps;
        for (qsizetype at = rest.indexOf(kBlankMarker); at >= 0; at = rest.indexOf(kBlankMarker)) {
            const QString before = rest.left(at);
            if (!before.trimmed().isEmpty()) append(line, before, wrapAt, wrapWidth);
            QWidget* b = blank(k);
            tw::setHeight(b, lineHeight);
            b->show();
            b->raise();
            gaps.push_back({b, line->text().size()});
            append(line, roomUnder(line, blankWidth), wrapAt, wrapWidth);
            ++k;
            rest = rest.mid(at + kBlankMarker.size());
        }
        rest.remove(QLatin1Char('\r'));
        append(line, rest, wrapAt, wrapWidth);
        placeAtGaps(line, gaps, out.blankTops);
    }
    return out;
}

void clearBlankText(std::vector<QLabel*>& lines)
{
    unloadElements(lines);
    QLabel* first = lines[0];
    first->setText(QString());
    first->setWordWrap(false);
    tw::setHeight(first, oneLineHeight(first));
    first->hide();
}

} // namespace quillor::examwindow
