/*
 * Draws the ruler and its labels and supplies the same scale as text for accessibility. Horizontal
 * positions come from xOf and vertical ones from baseY and numbersTop, so painting and the box
 * queries agree.
 */
#include "PercentageScale.h"

#include "ui/Units.h"

#include <QPainter>

namespace quillor::grading {

namespace {
constexpr int kTickShort = 3, kTickFive = 5, kTickTen = 8;
} // namespace

PercentageScale::PercentageScale(QWidget* parent) : QWidget(parent)
{
    setAccessibleDescription(text());
}

int PercentageScale::xOf(int percent)
{
    return platform::ui::twipsToPx(kBarTwipsPerPercent * percent);
}

// The longest tick ends at 1 + 8 = 9 pixels, and two more of space put the numbers at 11.
int PercentageScale::numbersTop() const { return baseY() + kTickTen + 2; }

// The inner max keeps the clamp's upper bound from falling below zero when the widget is narrower
// than the number.
QRect PercentageScale::numberRect(int percent) const
{
    const QFontMetrics fm(font());
    const QString n = QString::number(percent);
    const int w = fm.horizontalAdvance(n);
    // The first and last numbers stay inside the scale; the others centre on their tick.
    const int left = std::clamp(xOf(percent) - w / 2, 0, std::max(0, width() - w));
    return QRect(left, numbersTop(), w, fm.height());
}

// Centred on the ruler from 0 to 100, not on the widget's width. The text measured here must match
// the one painted.
QRect PercentageScale::captionRect() const
{
    const QFontMetrics fm(font());
    const QString caption = QStringLiteral("Percentage --->");
    const int w = fm.horizontalAdvance(caption);
    return QRect((xOf(100) - w) / 2, numbersTop() + fm.height() + 2, w, fm.height());
}

QString PercentageScale::text()
{
    QString ruler = QStringLiteral("|");
    for (int i = 0; i < 10; ++i) ruler += QStringLiteral(",,,,,,,,,|");
    return ruler + QStringLiteral("\n0 10 20 30 40 50 60 70 80 90 100\nPercentage --->");
}

void PercentageScale::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawLine(xOf(0), baseY(), xOf(100), baseY());
    for (int i = 0; i <= 100; ++i) {
        // Tens are tested before fives because every ten is also a five: 40 gets 8 pixels, 35 gets
        // 5 and 37 gets 3.
        const int len = i % 10 == 0 ? kTickTen : i % 5 == 0 ? kTickFive : kTickShort;
        p.drawLine(xOf(i), baseY(), xOf(i), baseY() + len);
    }
    for (int i = 0; i <= 100; i += 10) p.drawText(numberRect(i), Qt::AlignCenter, QString::number(i));
    p.drawText(captionRect(), Qt::AlignCenter, QStringLiteral("Percentage --->"));
}

} // namespace quillor::grading
