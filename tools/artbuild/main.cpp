// artbuild <picture.art> <output folder>
//
// Draws a picture described as text (one drawing command per line) and writes
// it as PNG twice: <name>.png at its own size and <name>@2x.png at twice that,
// for screens with two device pixels per pixel. The program's banner and icon
// are made this way at build time, so the pictures are kept as readable text.
//
// Commands (coordinates and sizes in pixels of the 1x picture):
//   canvas W H                         size of the picture (first command)
//   fill none | #rrggbb[aa] | linear X1 Y1 X2 Y2 AT #colour AT #colour ...
//   stroke none | #rrggbb[aa] WIDTH [round]
//   rect X Y W H [RADIUS]
//   ellipse CX CY RX RY
//   line X1 Y1 X2 Y2
//   polygon X,Y X,Y X,Y ...
//   arc CX CY R START SPAN              degrees, counter-clockwise from 3 o'clock
//   font FAMILY[,FALLBACK...] PIXELS [bold|demibold|normal] [spacing PERCENT]
//   text X Y left|center|right "TEXT"  Y is the baseline
// Lines starting with "#" and blank lines are ignored.
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>
#include <vector>
#include <stdexcept>

namespace {

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

QColor colourOf(const QString& text)
{
    static const QRegularExpression hex(QStringLiteral("^#([0-9a-fA-F]{6})([0-9a-fA-F]{2})?$"));
    const auto m = hex.match(text);
    if (!m.hasMatch()) throw Failure("not a colour: " + text.toStdString());
    QColor c(QLatin1Char('#') + m.captured(1));
    if (!m.captured(2).isEmpty()) c.setAlpha(m.captured(2).toInt(nullptr, 16));
    return c;
}

// The words of a line; a text in double quotes is one word.
QStringList wordsOf(const QString& line)
{
    QStringList out;
    QString word;
    bool quoted = false, any = false;
    for (QChar ch : line) {
        if (ch == QLatin1Char('"')) {
            quoted = !quoted;
            any = true;
        } else if (ch.isSpace() && !quoted) {
            if (any) out << word;
            word.clear();
            any = false;
        } else {
            word += ch;
            any = true;
        }
    }
    if (quoted) throw Failure("a text is not closed with \"");
    if (any) out << word;
    return out;
}

class Picture {
public:
    void run(const QStringList& w)
    {
        const QString& cmd = w[0];
        if (cmd == QLatin1String("canvas")) {
            need(w, 3);
            size_ = QSize(num(w[1]), num(w[2]));
            return;
        }
        if (size_.isEmpty()) throw Failure("the first command must be canvas");
        if (cmd == QLatin1String("fill")) setFill(w);
        else if (cmd == QLatin1String("stroke")) setStroke(w);
        else if (cmd == QLatin1String("font")) setFont(w);
        else record(w);
    }

    QImage render(int scale) const
    {
        QImage img(size_ * scale, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        img.setDevicePixelRatio(scale);
        QPainter p(&img);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        for (const auto& [w, style] : replay_) draw(p, w, style);
        return img;
    }

    QSize size() const { return size_; }

private:
    struct Style {
        QBrush fill = Qt::NoBrush;
        QPen stroke = Qt::NoPen;
        QFont font;
    };

    static void need(const QStringList& w, int n)
    {
        if (w.size() < n) throw Failure("\"" + w[0].toStdString() + "\" needs " + std::to_string(n - 1) + " values");
    }
    static double num(const QString& t)
    {
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (!ok) throw Failure("not a number: " + t.toStdString());
        return v;
    }

    void setFill(const QStringList& w)
    {
        need(w, 2);
        if (w[1] == QLatin1String("none")) {
            style_.fill = Qt::NoBrush;
        } else if (w[1] == QLatin1String("linear")) {
            need(w, 10);
            QLinearGradient g(num(w[2]), num(w[3]), num(w[4]), num(w[5]));
            for (int i = 6; i + 1 < w.size(); i += 2) g.setColorAt(num(w[i]), colourOf(w[i + 1]));
            style_.fill = QBrush(g);
        } else {
            style_.fill = QBrush(colourOf(w[1]));
        }
    }

    void setStroke(const QStringList& w)
    {
        need(w, 2);
        if (w[1] == QLatin1String("none")) {
            style_.stroke = Qt::NoPen;
            return;
        }
        need(w, 3);
        QPen pen(colourOf(w[1]), num(w[2]));
        pen.setCapStyle(w.size() > 3 && w[3] == QLatin1String("round") ? Qt::RoundCap : Qt::FlatCap);
        pen.setJoinStyle(Qt::RoundJoin);
        style_.stroke = pen;
    }

    void setFont(const QStringList& w)
    {
        need(w, 3);
        QFont f;
        f.setFamilies(w[1].split(QLatin1Char(',')));
        f.setPixelSize(static_cast<int>(num(w[2])));
        f.setHintingPreference(QFont::PreferNoHinting);
        for (int i = 3; i < w.size(); ++i) {
            if (w[i] == QLatin1String("bold")) f.setWeight(QFont::Bold);
            else if (w[i] == QLatin1String("demibold")) f.setWeight(QFont::DemiBold);
            else if (w[i] == QLatin1String("normal")) f.setWeight(QFont::Normal);
            else if (w[i] == QLatin1String("spacing") && i + 1 < w.size()) f.setLetterSpacing(QFont::PercentageSpacing, num(w[++i]));
            else throw Failure("unknown font option: " + w[i].toStdString());
        }
        style_.font = f;
    }

    static void draw(QPainter& p, const QStringList& w, const Style& s)
    {
        p.setBrush(s.fill);
        p.setPen(s.stroke);
        p.setFont(s.font);
        const QString& cmd = w[0];
        if (cmd == QLatin1String("rect")) {
            need(w, 5);
            const QRectF r(num(w[1]), num(w[2]), num(w[3]), num(w[4]));
            if (w.size() > 5) p.drawRoundedRect(r, num(w[5]), num(w[5]));
            else p.drawRect(r);
        } else if (cmd == QLatin1String("ellipse")) {
            need(w, 5);
            p.drawEllipse(QPointF(num(w[1]), num(w[2])), num(w[3]), num(w[4]));
        } else if (cmd == QLatin1String("line")) {
            need(w, 5);
            p.drawLine(QPointF(num(w[1]), num(w[2])), QPointF(num(w[3]), num(w[4])));
        } else if (cmd == QLatin1String("polygon")) {
            need(w, 4);
            QPolygonF poly;
            for (int i = 1; i < w.size(); ++i) {
                const QStringList xy = w[i].split(QLatin1Char(','));
                if (xy.size() != 2) throw Failure("not a point: " + w[i].toStdString());
                poly << QPointF(num(xy[0]), num(xy[1]));
            }
            p.drawPolygon(poly);
        } else if (cmd == QLatin1String("arc")) {
            need(w, 6);
            const double r = num(w[3]);
            p.drawArc(QRectF(num(w[1]) - r, num(w[2]) - r, 2 * r, 2 * r), static_cast<int>(num(w[4]) * 16),
                      static_cast<int>(num(w[5]) * 16));
        } else if (cmd == QLatin1String("text")) {
            need(w, 5);
            const QString& text = w[4];
            QPainterPath path;
            path.addText(0, 0, s.font, text);
            const double width = path.boundingRect().right();
            double x = num(w[1]);
            if (w[3] == QLatin1String("center")) x -= width / 2;
            else if (w[3] == QLatin1String("right")) x -= width;
            else if (w[3] != QLatin1String("left")) throw Failure("text is placed left, center or right");
            path.translate(x, num(w[2]));
            // Text is filled with the fill and outlined with the stroke, like any shape.
            p.drawPath(path);
        } else {
            throw Failure("unknown command: " + cmd.toStdString());
        }
    }

    // A shape is drawn with the fill, stroke and font in force where it is written.
    void record(const QStringList& w)
    {
        static const QStringList shapes = {QStringLiteral("rect"), QStringLiteral("ellipse"), QStringLiteral("line"),
                                           QStringLiteral("polygon"), QStringLiteral("arc"), QStringLiteral("text")};
        if (!shapes.contains(w[0])) throw Failure("unknown command: " + w[0].toStdString());
        replay_.push_back({w, style_});
    }

    QSize size_;
    Style style_;
    std::vector<std::pair<QStringList, Style>> replay_;
};

} // namespace

int main(int argc, char** argv)
{
    // Fonts need a GUI application; no display is needed to draw into images.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: artbuild <picture.art> <output folder>\n");
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "artbuild: cannot read %s\n", argv[1]);
        return 1;
    }
    Picture picture;
    int lineNo = 0;
    try {
        QTextStream text(&in);
        while (!text.atEnd()) {
            const QString line = text.readLine().trimmed();
            ++lineNo;
            if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
            picture.run(wordsOf(line));
        }
        if (picture.size().isEmpty()) throw Failure("no canvas");
        const QString name = QFileInfo(source).completeBaseName();
        for (int scale : {1, 2}) {
            const QString out = folder + QLatin1Char('/') + name + (scale == 2 ? QStringLiteral("@2x.png") : QStringLiteral(".png"));
            if (!picture.render(scale).save(out, "PNG")) throw Failure("cannot write " + out.toStdString());
        }
    } catch (const Failure& f) {
        std::fprintf(stderr, "%s:%d: %s\n", argv[1], lineNo, f.what());
        return 1;
    }
    return 0;
}
