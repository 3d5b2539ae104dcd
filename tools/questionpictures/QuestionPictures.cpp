// Draws pictures from text sources, one source per picture:
//
//   size <width> <height>            pixels (15 twips each); first line
//   background <colour>
//   line <x1> <y1> <x2> <y2> [colour] [width]
//   rect <x> <y> <w> <h> <fill colour> [border colour]
//   ellipse <x> <y> <w> <h> <fill colour> [border colour]
//   text <x> <y> <size> <colour> <text ...>       baseline-left at x, y
//   router|switch|host|server|firewall|cloud|hub <x> <y> <label ...>
//                                                 a 64 x 40 device symbol, top-left at x, y
//
// Lines are drawn first, under everything else. Blank lines and lines
// starting with "#" are skipped. Colours are names Qt
// knows ("white", "darkblue") or #rrggbb.
//
// Usage: drawpictures <output folder> <source.pic>...   writes <stem>.jpg
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cstdio>

namespace {

constexpr int kDeviceWidth = 64;
constexpr int kDeviceHeight = 40;

[[noreturn]] void fail(const QString& where, const QString& what)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(where), qPrintable(what));
    std::exit(1);
}

QColor colour(const QString& name, const QString& where)
{
    QColor c = QColor::fromString(name);
    if (!c.isValid()) fail(where, QStringLiteral("unknown colour \"%1\"").arg(name));
    return c;
}

int number(const QStringList& words, int i, const QString& where)
{
    bool ok = false;
    const int v = i < words.size() ? words[i].toInt(&ok) : 0;
    if (!ok) fail(where, QStringLiteral("a number is missing"));
    return v;
}

QString rest(const QStringList& words, int from) { return words.mid(from).join(QLatin1Char(' ')); }

// A device's name under its symbol, on white so that no cable crosses it.
void label(QPainter& p, int x, int y, const QString& text, int width)
{
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 8, QFont::Bold));
    const QRect area(x - 20, y, width + 40, 16);
    const QRect used = p.fontMetrics().boundingRect(area, Qt::AlignHCenter | Qt::AlignTop, text).adjusted(-2, 0, 2, 0);
    p.fillRect(used, Qt::white);
    p.setPen(Qt::black);
    p.drawText(area, Qt::AlignHCenter | Qt::AlignTop, text);
}

void device(QPainter& p, const QString& kind, int x, int y, const QString& name)
{
    const QRect box(x, y, kDeviceWidth, kDeviceHeight);
    p.setPen(QPen(Qt::black, 1.5));
    if (kind == QLatin1String("router")) {
        p.setBrush(QColor(0x3a, 0x6e, 0xa5));
        p.drawEllipse(box.adjusted(4, 6, -4, -6));
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(x + 20, y + 20, x + 44, y + 20);
        p.drawLine(x + 32, y + 12, x + 32, y + 28);
    } else if (kind == QLatin1String("switch")) {
        p.setBrush(QColor(0x2f, 0x8f, 0x6f));
        p.drawRect(box.adjusted(2, 10, -2, -10));
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(x + 14, y + 17, x + 50, y + 17);
        p.drawLine(x + 14, y + 23, x + 50, y + 23);
    } else if (kind == QLatin1String("hub")) {
        // A round-cornered tan box with a row of ports and no lanes: it must
        // not pass for a switch of another colour.
        p.setBrush(QColor(0xc8, 0xa0, 0x50));
        p.drawRoundedRect(box.adjusted(2, 6, -2, -6), 8, 8);
        p.setBrush(Qt::white);
        p.setPen(QPen(Qt::black, 1));
        for (int port = 0; port < 6; ++port) p.drawRect(x + 9 + port * 8, y + 17, 5, 6);
    } else if (kind == QLatin1String("host")) {
        p.setBrush(QColor(0xdd, 0xdd, 0xee));
        p.drawRect(x + 14, y + 4, 36, 24);
        p.drawRect(x + 22, y + 30, 20, 6);
    } else if (kind == QLatin1String("server")) {
        p.setBrush(QColor(0xcc, 0xcc, 0xcc));
        p.drawRect(x + 20, y + 2, 24, 36);
        p.drawLine(x + 24, y + 10, x + 40, y + 10);
        p.drawLine(x + 24, y + 16, x + 40, y + 16);
    } else if (kind == QLatin1String("firewall")) {
        p.setBrush(QColor(0xb0, 0x40, 0x30));
        p.drawRect(box.adjusted(8, 4, -8, -4));
        p.setPen(QPen(Qt::white, 1));
        for (int row = 0; row < 4; ++row) p.drawLine(x + 8, y + 12 + row * 7, x + 56, y + 12 + row * 7);
    } else if (kind == QLatin1String("cloud")) {
        p.setBrush(QColor(0xee, 0xee, 0xff));
        QPainterPath cloud;
        cloud.addEllipse(x, y + 10, 30, 24);
        cloud.addEllipse(x + 16, y + 2, 32, 28);
        cloud.addEllipse(x + 34, y + 10, 30, 24);
        p.drawPath(cloud.simplified());
    }
    label(p, x, y + kDeviceHeight + 2, name, kDeviceWidth);
}

void draw(const QString& sourcePath, const QString& outFolder)
{
    QFile f(sourcePath);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) fail(sourcePath, QStringLiteral("cannot be read"));
    QTextStream in(&f);
    const QStringList source = in.readAll().split(QLatin1Char('\n'));
    QImage image;
    QPainter p;
    // Cables first, so that the symbols and texts lie over them.
    for (int pass = 0; pass < 2; ++pass)
    for (int lineNo = 1; lineNo <= source.size(); ++lineNo) {
        const QString line = source[lineNo - 1].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QString where = sourcePath + QLatin1Char(':') + QString::number(lineNo);
        const QStringList w = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString& cmd = w[0];
        const bool first = cmd == QLatin1String("size") || cmd == QLatin1String("background") || cmd == QLatin1String("line");
        if (first != (pass == 0)) continue;
        if (cmd == QLatin1String("size")) {
            if (!image.isNull()) fail(where, QStringLiteral("size given twice"));
            image = QImage(number(w, 1, where), number(w, 2, where), QImage::Format_RGB32);
            image.fill(Qt::white);
            p.begin(&image);
            p.setRenderHint(QPainter::Antialiasing);
            continue;
        }
        if (image.isNull()) fail(where, QStringLiteral("the first command must be size"));
        if (cmd == QLatin1String("background")) {
            image.fill(colour(w.value(1), where));
        } else if (cmd == QLatin1String("line")) {
            p.setPen(QPen(w.size() > 5 ? colour(w[5], where) : QColor(Qt::black), w.size() > 6 ? number(w, 6, where) : 2));
            p.drawLine(number(w, 1, where), number(w, 2, where), number(w, 3, where), number(w, 4, where));
        } else if (cmd == QLatin1String("rect") || cmd == QLatin1String("ellipse")) {
            p.setBrush(colour(w.value(5), where));
            p.setPen(w.size() > 6 ? QPen(colour(w[6], where), 1.5) : QPen(Qt::NoPen));
            const QRect r(number(w, 1, where), number(w, 2, where), number(w, 3, where), number(w, 4, where));
            if (cmd == QLatin1String("rect")) p.drawRect(r);
            else p.drawEllipse(r);
        } else if (cmd == QLatin1String("text")) {
            p.setPen(colour(w.value(4), where));
            p.setFont(QFont(QStringLiteral("DejaVu Sans"), number(w, 3, where)));
            p.drawText(number(w, 1, where), number(w, 2, where), rest(w, 5));
        } else if (QStringList{"router", "switch", "host", "server", "firewall", "cloud", "hub"}.contains(cmd)) {
            device(p, cmd, number(w, 1, where), number(w, 2, where), rest(w, 3));
        } else {
            fail(where, QStringLiteral("unknown command \"%1\"").arg(cmd));
        }
    }
    if (image.isNull()) fail(sourcePath, QStringLiteral("no size given"));
    p.end();
    const QString out = QDir(outFolder).filePath(QFileInfo(sourcePath).completeBaseName() + QStringLiteral(".jpg"));
    if (!image.save(out, "JPG", 92)) fail(out, QStringLiteral("cannot be written"));
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: drawpictures <output folder> <source.pic>...\n");
        return 2;
    }
    const QString outFolder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(outFolder);
    for (int i = 2; i < argc; ++i) draw(QString::fromLocal8Bit(argv[i]), outFolder);
    return 0;
}
