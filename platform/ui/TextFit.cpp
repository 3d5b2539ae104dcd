/*
 * Measures what a control's text needs in its current font and style, and widens or moves controls
 * to suit. fitRow builds on growToText, which builds on textWidthNeeded; a need of 0 leaves a
 * control's size alone. Sizes are in pixels and are set directly on the widgets.
 */
#include "ui/TextFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>

#include <algorithm>
#include <vector>

namespace platform::ui {

QString shownText(QString text)
{
    // Each "&&" is parked as a placeholder so that removing single marks cannot eat it: "A&&B &C"
    // ends as "A&B C".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

int textWidthNeeded(const QWidget* control)
{
    const QFontMetrics fm(control->font());
    if (auto* l = qobject_cast<const QLabel*>(control)) {
        // A wrapping label can break its lines, so it asks for no width.
        if (l->text().isEmpty() || l->wordWrap()) return 0;
        const QString text = l->textFormat() == Qt::PlainText ? l->text() : shownText(l->text());
        const QMargins m = l->contentsMargins();
        return fm.horizontalAdvance(text) + m.left() + m.right() + 2 * l->margin() + 1;
    }
    if (auto* b = qobject_cast<const QAbstractButton*>(control)) {
        const QString text = shownText(b->text());
        if (text.isEmpty()) return 0;
        const QStyle* s = b->style();
        // Check boxes and radio buttons are abstract buttons too, so they are tested before the
        // general case below.
        if (qobject_cast<const QCheckBox*>(b))
            return fm.horizontalAdvance(text) + s->pixelMetric(QStyle::PM_IndicatorWidth) +
                   s->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) + 2;
        if (qobject_cast<const QRadioButton*>(b))
            return fm.horizontalAdvance(text) + s->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                   s->pixelMetric(QStyle::PM_RadioButtonLabelSpacing) + 2;
        return std::max(fm.horizontalAdvance(text) + 2 * s->pixelMetric(QStyle::PM_ButtonMargin) + 4,
                        b->sizeHint().width());
    }
    return 0;
}

void growToText(QWidget* control)
{
    const int need = textWidthNeeded(control);
    if (need > control->width()) control->resize(need, control->height());
}

void fitRow(std::initializer_list<QWidget*> row)
{
    std::vector<int> gaps;
    const QWidget* previous = nullptr;
    for (QWidget* w : row) {
        // Gaps are taken before anything moves. With controls at 0 (width 50) and 60, the gap is
        // 10; if the first grows to 70, the second moves to 80. Touching or overlapping controls
        // get a gap of 2.
        gaps.push_back(previous ? std::max(2, w->x() - (previous->x() + previous->width())) : 0);
        previous = w;
    }
    previous = nullptr;
    std::size_t i = 0;
    for (QWidget* w : row) {
        if (previous) w->move(std::max(w->x(), previous->x() + previous->width() + gaps[i]), w->y());
        growToText(w);
        previous = w;
        ++i;
    }
}

int heightToHoldControls(const QWidget* container, int marginPx)
{
    int height = container->height();
    for (const QWidget* w : container->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!w->isHidden()) height = std::max(height, w->geometry().bottom() + 1 + marginPx);
    return height;
}

} // namespace platform::ui
