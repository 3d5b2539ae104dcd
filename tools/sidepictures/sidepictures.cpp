// Draws the question pictures of the sample bank from their text sources.
//
//   sidepics <output folder> <source.pic>...
//
// A source draws one PNG named after it. One command a line; "#" starts a
// comment; coordinates in pixels:
//   size W H                      the picture (first command)
//   box X Y W H [text]            a rectangle, the text centred in it
//   router X Y [name]             a router symbol (circle) with its name below
//   switch X Y [name]             a switch symbol (square) with its name below
//   pc X Y [name]                 a work station symbol with its name below
//   cloud X Y W H [text]          an ellipse, the text centred in it
//   line X1 Y1 X2 Y2 [text]       a link, the text at its middle
//   text X Y text                 plain text, its top left at X Y
// A faulty line stops the tool with its file and line number.
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

struct Failure {
    std::string what;
};

QString rest(std::istringstream& in)
{
    std::string s;
    std::getline(in, s);
    const auto b = s.find_first_not_of(' ');
    return b == std::string::npos ? QString() : QString::fromStdString(s.substr(b));
}

void drawName(QPainter& p, int x, int y, const QString& name)
{
    p.drawText(QRect(x - 60, y + 24, 120, 20), Qt::AlignHCenter | Qt::AlignTop, name);
}

void draw(const std::string& source, const QString& output)
{
    std::ifstream file(source);
    if (!file) throw Failure{"cannot read " + source};
    QImage image;
    QPainter painter;
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) { throw Failure{source + ":" + std::to_string(number) + ": " + why}; };
    while (std::getline(file, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        std::string command;
        in >> command;
        if (command == "size") {
            int w = 0, h = 0;
            if (!(in >> w >> h) || w <= 0 || h <= 0) fail("size needs a width and a height");
            image = QImage(w, h, QImage::Format_RGB32);
            image.fill(Qt::white);
            painter.begin(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
            painter.setPen(QPen(Qt::black, 2));
            continue;
        }
        if (image.isNull()) fail("the first command is size");
        int a = 0, b = 0, c = 0, d = 0;
        if (command == "box" || command == "cloud") {
            if (!(in >> a >> b >> c >> d)) fail(command + " needs X Y W H");
            const QRect r(a, b, c, d);
            if (command == "box") painter.drawRect(r);
            else painter.drawEllipse(r);
            painter.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, rest(in));
        } else if (command == "router" || command == "switch" || command == "pc") {
            if (!(in >> a >> b)) fail(command + " needs X Y");
            painter.save();
            painter.setBrush(command == "router" ? QColor(0xC0, 0xD8, 0xF0) : QColor(0xE0, 0xE0, 0xE0));
            if (command == "router") painter.drawEllipse(QPoint(a, b), 22, 16);
            else if (command == "switch") painter.drawRect(a - 22, b - 14, 44, 28);
            else painter.drawRect(a - 16, b - 18, 32, 26);
            painter.restore();
            drawName(painter, a, b, rest(in));
        } else if (command == "line") {
            if (!(in >> a >> b >> c >> d)) fail("line needs X1 Y1 X2 Y2");
            painter.drawLine(a, b, c, d);
            const QString t = rest(in);
            if (!t.isEmpty()) painter.drawText(QPoint((a + c) / 2 + 4, (b + d) / 2 - 4), t);
        } else if (command == "text") {
            if (!(in >> a >> b)) fail("text needs X Y");
            painter.drawText(QRect(a, b, image.width() - a, 40), Qt::AlignLeft | Qt::AlignTop, rest(in));
        } else {
            fail("unknown command \"" + command + "\"");
        }
    }
    if (image.isNull()) fail("no size");
    painter.end();
    if (!image.save(output)) throw Failure{"cannot write " + output.toStdString()};
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::cerr << "usage: sidepics <output folder> <source.pic>...\n";
        return 2;
    }
    try {
        for (int i = 2; i < argc; ++i) {
            const QString out = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/') +
                                QFileInfo(QString::fromLocal8Bit(argv[i])).completeBaseName() + QStringLiteral(".png");
            draw(argv[i], out);
        }
    } catch (const Failure& f) {
        std::cerr << f.what << "\n";
        return 1;
    }
    return 0;
}
