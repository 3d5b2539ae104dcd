// The blanks of a drag-into-blanks or fill-in text stand over their own gaps,
// however the line wraps: checked on what the line label draws, not on how
// the layout computes it.
#include "examwindow/BlankTextLines.h"
#include "kit/ControlKit.h"

#include "ui/Units.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace quillor::examwindow;
using namespace quillor::kit;

namespace {

// The marker each case text puts where a blank belongs. Neighbouring markers are kept apart by a
// space or words, so each one stands for a blank of its own.
const QString kBlank = QStringLiteral("***************");
constexpr int kWrapsAt = 9000;     // a line this wide wraps ...
constexpr int kWrapMargin = 1860;  // ... to the frame's width less this

QFont arial(double points)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    return f;
}

// A frame holding the line template and blank controls as the exam window
// makes them: the lines in Arial 9.75 from (840, 360), the blanks boxed
// "PlaceHolder" labels.
struct BlankFrame {
    // Owns the line template and the blanks as child widgets. The two vectors hold plain pointers
    // into it, so nothing here deletes a label.
    std::unique_ptr<QWidget> frame = std::make_unique<QWidget>();
    std::vector<QLabel*> lines;
    std::vector<QLabel*> blanks;

    explicit BlankFrame(int width)
    {
        tw::setGeometry(frame.get(), 120, 2160, width, 2175);
        QLabel* line = makeControl<QLabel>(frame.get(), "lblqusDrag", 840, 360, 60, 240);
        line->setFont(arial(9.75));
        line->setTextFormat(Qt::PlainText);
        lines.push_back(line);
    }

    // Lays the text out with the wrap width taken from the frame: a width of 11325 leaves 11325 -
    // 1860 = 9465 twips, and 16000 leaves 14140. The callback makes blanks on demand and hands out
    // the same label again when asked for the same index.
    BlankTextLayout lay(const QString& text)
    {
        return layBlankText(
            text, lines,
            [this](int k) -> QWidget* {
                // Fills up to index k, so asking for blank 2 first also makes 0 and 1, and the
                // vector index stays the blank's number in the text.
                while (static_cast<int>(blanks.size()) <= k) {
                    auto* b = new QLabel(QStringLiteral("PlaceHolder"), frame.get());
                    b->setFont(arial(9.75));
                    b->setFrameShape(QFrame::Box);
                    b->adjustSize();
                    blanks.push_back(b);
                }
                return blanks[static_cast<std::size_t>(k)];
            },
            kWrapsAt, tw::width(frame.get()) - kWrapMargin);
    }

    const QLabel* lineOf(const QWidget* blank) const
    {
        // Lines and blanks are siblings in the frame, so their geometries share one coordinate
        // system. Only the blank's top left corner decides; its right edge is tested separately.
        for (const QLabel* l : lines)
            if (l->geometry().contains(blank->geometry().topLeft())) return l;
        return nullptr;
    }
};

// Whether the label draws anything but its background in `area` (pixels,
// the label's own coordinates).
bool drawsInkIn(const QLabel* line, const QRect& area)
{
    const QImage drawn = const_cast<QLabel*>(line)->grab().toImage();
    // The most frequent colour is taken as the background, so no palette has to be known. This
    // holds while text covers less of the label than its background does.
    std::map<QRgb, int> counts;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) ++counts[drawn.pixel(x, y)];
    QRgb background = 0;
    int most = -1;
    for (const auto& [colour, n] : counts)
        if (n > most) most = n, background = colour;
    // Clipping keeps the pixel reads inside the image. An area wholly outside it becomes empty and
    // counts as holding no ink.
    const QRect inside = area.intersected(drawn.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (drawn.pixel(x, y) != background) return true;
    return false;
}

TEST(BlankTextLayout, EveryBlankStandsOverItsOwnGapHoweverTheLineWraps)
{
    const QString crlf = QStringLiteral("\r\n");
    // Ends in a space, so whatever is appended starts a new word and offers the layout a place to
    // wrap.
    const QString filler = QStringLiteral("A client opens a connection to a server and waits for its answer ");
    struct Case {
        const char* name;
        QString text;
    };
    const Case cases[] = {
        {"two blanks on a wrapped line, the second after a short word",
         QStringLiteral("The well-known ports, on which common server applications listen, run from 0 to ") + kBlank + "." + crlf +
             "The dynamic ports, from which a client takes a temporary port for its end of a connection, run from " + kBlank +
             " to " + kBlank + "."},
        {"a blank that falls where the line wraps", filler + filler + "then " + kBlank + " and more words after it to close."},
        {"a blank at the very end of a wrapped line", filler + filler + filler + kBlank},
        {"a blank first on a wrapped line", kBlank + " " + filler + filler + filler},
        {"two blanks side by side on a wrapped line", filler + filler + kBlank + " " + kBlank + " end."},
        {"many blanks on one wrapped line",
         "Hop " + kBlank + " then " + kBlank + " then " + kBlank + " then " + kBlank + " then " + kBlank + " then " + kBlank +
             " then " + kBlank + " then " + kBlank + "."},
    };
    for (const int width : {11325, 16000}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(width) + " twips");
            BlankFrame f(width);
            const BlankTextLayout layout = f.lay(c.text);
            // Must stop the case on a mismatch, because the loop below indexes blankTops by blank
            // number.
            ASSERT_EQ(layout.blankTops.size(), static_cast<std::size_t>(blankCount(c.text)));
            // A gap is measured as 25 no-break spaces in the lines' font. The blank's own width is
            // not used, since it only reflects its "PlaceHolder" caption.
            const int room = QFontMetrics(arial(9.75)).horizontalAdvance(QString(25, QChar(0x00A0)));
            const QWidget* previous = nullptr;
            for (int k = 0; k < blankCount(c.text); ++k) {
                SCOPED_TRACE("blank " + std::to_string(k + 1));
                const QWidget* blank = f.blanks[static_cast<std::size_t>(k)];
                const QLabel* line = f.lineOf(blank);
                ASSERT_NE(line, nullptr) << "the blank stands on no line";
                // The gap under the blank lies inside its line and holds no text.
                const QRect gap(blank->geometry().topLeft() - line->geometry().topLeft(), QSize(room, blank->height()));
                EXPECT_LE(gap.right(), line->width()) << "the blank runs past its line's edge";
                // The trimmed edge lets neighbouring letters touch the border of the gap: a gap of
                // 75 by 20 pixels is searched as 73 by 16.
                EXPECT_FALSE(drawsInkIn(line, gap.adjusted(1, 2, -1, -2))) << "the blank covers text";
                EXPECT_EQ(tw::top(blank), layout.blankTops[static_cast<std::size_t>(k)]);
                // Blanks follow in reading order and never stand on each other.
                if (previous) {
                    const QRect before(previous->geometry().topLeft(), QSize(room, previous->height()));
                    EXPECT_FALSE(before.intersects(QRect(blank->geometry().topLeft(), QSize(room, blank->height()))));
                    // Reading order means further down, or at the same height and further right.
                    EXPECT_TRUE(blank->y() > previous->y() || (blank->y() == previous->y() && blank->x() > previous->x()));
                }
                previous = blank;
            }
        }
    }
}

} // namespace
