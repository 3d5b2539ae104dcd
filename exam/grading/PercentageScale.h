#pragma once
// The percentage scale under the grade window's bar: a base line with a tick
// for every percent, longer ones every five and ten, the numbers 0 to 100 on
// one line under the tens and "Percentage --->" below them. It is drawn to the
// bar's own measure (59 twips per percent from its left edge), so every tick
// stands where the bar of that percentage ends, and it keeps clear of the bar
// above it.
#include <QWidget>

namespace quillor::grading {

// Twips the bar grows per percent.
constexpr int kBarTwipsPerPercent = 59;

class PercentageScale : public QWidget {
    Q_OBJECT
public:
    explicit PercentageScale(QWidget* parent = nullptr);

    // The horizontal position (pixels inside the scale) of a percentage.
    static int xOf(int percent);
    // Where the number of a ten is drawn: its box inside the scale.
    QRect numberRect(int percent) const;
    // The box of the caption "Percentage --->".
    QRect captionRect() const;
    // The scale as text: the ruler of 101 characters, then the numbers and
    // the caption on the lines below (what a screen reader reads).
    static QString text();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int baseY() const { return 1; }
    int numbersTop() const;
};

} // namespace quillor::grading
