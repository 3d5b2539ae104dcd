// Draws the network diagram picture of every lab the simulator ships, from
// the lab's own devices and cabling:
//
//   labpictures <output folder> <lab file>...
//       a lab file (.con or .exp): its devices are the <model>/<name> block
//       heads, its cables the connected device and interface of each row of
//       "<routing information>", and each device is drawn where the lab's
//       image records place its clickable image. Writes <lab name>.jpg.
//   labpictures --default <simulator database> <output folder>
//       the default lab: devices, cables and places are read from the
//       database's default rows (device_def, rout_dev_def, route_ip_def,
//       devicenames_def). Writes default-lab.jpg and its image records,
//       default-lab.img, in the form of a lab file's records.
//
// A device drawn nowhere, a cable to a device the lab does not hold or an
// image record of an unknown device fails the build: the picture and the
// clickable images would disagree. So does an interface label that finds no
// place clear of the devices and the other labels: the picture would be
// unreadable.
#include "DeviceKind.h"
#include "db/Database.h"
#include "text/Text.h"
#include "ui/Units.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class Kind { Router, Switch, Station };

struct Device {
    std::string name;
    Kind kind = Kind::Router;
    QRect box;   // pixels on the picture; empty until an image record places it
};

struct Cable {
    std::string from, fromInterface, to, toInterface;
};

struct Topology {
    std::vector<Device> devices;
    std::vector<Cable> cables;

    Device* find(const std::string& name)
    {
        for (auto& d : devices)
            if (QString::fromStdString(d.name).compare(QString::fromStdString(name), Qt::CaseInsensitive) == 0)
                return &d;
        return nullptr;
    }
};

constexpr int kMinWidth = 520, kMinHeight = 360;   // the picture fills the diagram frame at least
constexpr int kMargin = 24;
constexpr qreal kLabelGap = 1;   // pixels between a label and a device or another label

// The drawing of a model's kind; a model outside the table is drawn as a router.
Kind kindOfModel(const std::string& model)
{
    switch (kestrun::deviceKindOfModel(model).value_or(kestrun::DeviceKind::Router)) {
    case kestrun::DeviceKind::Switch: return Kind::Switch;
    case kestrun::DeviceKind::WorkStation: return Kind::Station;
    case kestrun::DeviceKind::Router: break;
    }
    return Kind::Router;
}

// Short interface label: the first and last letter of the type and the
// number ("Serial0" S0, "FastEthernet0/1" Fa0/1, "Ethernet0" E0).
std::string shortInterface(const std::string& name)
{
    std::size_t digit = name.find_first_of("0123456789");
    if (digit == std::string::npos || digit == 0) return name;
    std::string type = name.substr(0, digit);
    std::string prefix = type.rfind("FastEthernet", 0) == 0 ? "Fa" : type.substr(0, 1);
    return prefix + name.substr(digit);
}

// Adds a cable once, whichever of its two ends names it.
void addCable(Topology& t, const Cable& c)
{
    for (const auto& k : t.cables) {
        bool same = k.from == c.from && k.fromInterface == c.fromInterface && k.to == c.to
                    && k.toInterface == c.toInterface;
        bool reversed = k.from == c.to && k.fromInterface == c.toInterface && k.to == c.from
                        && k.toInterface == c.fromInterface;
        if (same || reversed) return;
    }
    t.cables.push_back(c);
}

std::vector<std::string> linesOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw Failure("cannot read " + path.toStdString());
    std::vector<std::string> lines;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        QByteArray line = raw;
        if (line.endsWith('\r')) line.chop(1);
        lines.push_back(line.toStdString());
    }
    return lines;
}

bool isTag(const std::string& line) { return line.size() >= 2 && line.front() == '<' && line.back() == '>'; }

// Image records: key:value lines; a record is complete after its five keys.
void placeFromImageRecords(Topology& t, const std::vector<std::string>& lines, const std::string& where)
{
    std::string name;
    int top = 0, left = 0, height = 0, width = 0, seen = 0;
    for (const auto& line : lines) {
        std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string key = line.substr(0, colon);
        std::string value = line.substr(colon + 1);
        value = value.substr(0, value.find(':'));
        auto number = [&] {
            const auto n = platform::text::wholeNumber(value, {.mostDigits = 9});
            if (!n) throw Failure(where + ": \"" + line + "\" is not a number");
            return static_cast<int>(*n);
        };
        if (key.rfind("Image Name", 0) == 0) name = value, ++seen;
        else if (key.rfind("Top", 0) == 0) top = number(), ++seen;
        else if (key.rfind("Left", 0) == 0) left = number(), ++seen;
        else if (key.rfind("Height", 0) == 0) height = number(), ++seen;
        else if (key.rfind("Width", 0) == 0) width = number(), ++seen;
        else continue;
        if (seen < 5) continue;
        seen = 0;
        Device* d = t.find(name);
        if (!d) throw Failure(where + ": an image record names \"" + name + "\", which is no device of the lab");
        d->box = platform::ui::twipsRect(left, top, width, height);
    }
}

Topology readLabFile(const QString& path)
{
    const std::string where = QFileInfo(path).fileName().toStdString();
    const auto lines = linesOf(path);
    Topology t;
    std::size_t i = 0;
    // Device blocks: a <model> line, a <name> line, then key:value lines.
    for (; i < lines.size() && lines[i] != "<routing information>"; ++i) {
        if (!isTag(lines[i]) || i + 1 >= lines.size() || !isTag(lines[i + 1])) continue;
        const std::string model = lines[i].substr(1, lines[i].size() - 2);
        const std::string name = lines[i + 1].substr(1, lines[i + 1].size() - 2);
        t.devices.push_back({name, kindOfModel(model), {}});
        ++i;
    }
    if (i == lines.size()) throw Failure(where + ": no \"<routing information>\" section");
    // Interface rows: index, device number, interface, address, mask,
    // connected device, connected interface, ... between tag lines; the tags
    // name the device of each number ("<4:SW1>", or "<4>" then "<SW1>").
    // A subinterface rides its interface's cable and draws none of its own,
    // whichever end of the cable names it.
    std::map<std::string, std::string> deviceOfNumber;
    std::vector<std::vector<std::string>> rows(1);
    std::string previousTag;
    for (++i; i < lines.size() && lines[i] != "<ospf information>"; ++i) {
        if (!isTag(lines[i])) {
            rows.back().push_back(lines[i]);
            previousTag.clear();
            continue;
        }
        if (!rows.back().empty()) rows.emplace_back();
        const std::string tag = lines[i].substr(1, lines[i].size() - 2);
        const std::size_t colon = tag.find(':');
        if (colon != std::string::npos) deviceOfNumber.emplace(tag.substr(0, colon), tag.substr(colon + 1));
        else if (!previousTag.empty() && std::isdigit(static_cast<unsigned char>(previousTag[0])))
            deviceOfNumber.emplace(previousTag, tag);
        previousTag = tag;
    }
    for (const auto& row : rows) {
        if (row.size() < 7 || row[5] == "UA" || row[2].find('.') != std::string::npos) continue;
        auto owner = deviceOfNumber.find(row[1]);
        if (owner == deviceOfNumber.end() || !t.find(owner->second))
            throw Failure(where + ": interface " + row[2] + " belongs to no device (" + row[1] + ")");
        if (!t.find(row[5]))
            throw Failure(where + ": " + row[2] + " is cabled to \"" + row[5] + "\", which is no device of the lab");
        addCable(t, {t.find(owner->second)->name, row[2], t.find(row[5])->name, row[6].substr(0, row[6].find('.'))});
    }
    placeFromImageRecords(t, lines, where);
    return t;
}

Topology readDefaultLab(const std::string& dbPath, std::string& records)
{
    auto db = platform::db::Database::open(dbPath, platform::db::Database::Mode::ReadOnly);
    Topology t;
    for (auto rs = db->query("SELECT Dev_cat, Device_Name FROM device_def ORDER BY rowid"); !rs.eof(); rs.moveNext())
        t.devices.push_back({rs.text(1), kindOfModel(rs.text(0)), {}});
    for (auto rs = db->query("SELECT d.dev_name, r.int_name, r.next_hop_devname, r.next_hop_intname "
                             "FROM route_ip_def r JOIN rout_dev_def d ON d.dev_no = r.ref "
                             "WHERE r.next_hop_devname <> 'UA' ORDER BY r.rowid");
         !rs.eof(); rs.moveNext()) {
        if (!t.find(rs.text(2))) throw Failure("default lab: a cable to \"" + rs.text(2) + "\", which is no device");
        addCable(t, {t.find(rs.text(0))->name, rs.text(1), t.find(rs.text(2))->name, rs.text(3)});
    }
    // The clickable images lie over the hit boxes of the device rows, device size.
    int n = 0;
    for (auto rs = db->query("SELECT dev_name, xpos, ypos FROM devicenames_def ORDER BY rowid"); !rs.eof();
         rs.moveNext(), ++n) {
        const std::string name = rs.text(0);
        const int left = static_cast<int>(rs.integer(1)), top = static_cast<int>(rs.integer(2));
        records += "Image Name" + std::to_string(n) + ":" + name + "\r\n";
        records += "Top" + std::to_string(n) + ":" + std::to_string(top) + "\r\n";
        records += "Left" + std::to_string(n) + ":" + std::to_string(left) + "\r\n";
        records += "Height" + std::to_string(n) + ":600\r\n";
        records += "Width" + std::to_string(n) + ":960\r\n";
    }
    std::vector<std::string> lines;
    for (const QString& l : QString::fromStdString(records).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        lines.push_back(l.toStdString());
    placeFromImageRecords(t, lines, "default lab");
    return t;
}

// ---- drawing, in the colours of the program's banner ----

const QColor kInk(0x0b, 0x25, 0x45);
const QColor kBlue(0x13, 0x40, 0x74);
const QColor kSea(0x1d, 0x63, 0x89);
const QColor kAmber(0xf4, 0xb9, 0x42);
const QColor kPaper(0xf4, 0xf7, 0xfb);

QFont font(int pixels, QFont::Weight weight)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    f.setWeight(weight);
    return f;
}

void drawDevice(QPainter& p, const Device& d)
{
    const QRectF r = QRectF(d.box).adjusted(1, 1, -1, -1);
    p.setPen(QPen(kInk, 1.5));
    switch (d.kind) {
    case Kind::Router: {
        p.setBrush(kBlue);
        p.drawRoundedRect(r, 10, 10);
        // A router's mark: four arrows on a disc, top right.
        const QPointF c(r.right() - 11, r.top() + 11);
        p.setBrush(kAmber);
        p.setPen(Qt::NoPen);
        p.drawEllipse(c, 7, 7);
        p.setPen(QPen(kInk, 1.5));
        p.drawLine(c + QPointF(-4, 0), c + QPointF(4, 0));
        p.drawLine(c + QPointF(0, -4), c + QPointF(0, 4));
        break;
    }
    case Kind::Switch:
        p.setBrush(kSea);
        p.drawRoundedRect(r, 3, 3);
        // A switch's mark: two pairs of opposed arrows, top right.
        p.setPen(QPen(kAmber, 1.5));
        for (int k = 0; k < 2; ++k) {
            const qreal y = r.top() + 7 + 6 * k;
            p.drawLine(QPointF(r.right() - 20, y), QPointF(r.right() - 5, y));
        }
        break;
    case Kind::Station: {
        p.setBrush(QColor(0xe8, 0xef, 0xf7));
        p.drawRoundedRect(r.adjusted(6, 0, -6, -8), 3, 3);
        p.setBrush(kInk);
        p.drawRect(QRectF(r.center().x() - 12, r.bottom() - 6, 24, 5));
        break;
    }
    }
    p.setPen(d.kind == Kind::Station ? kInk : Qt::white);
    p.setFont(font(13, QFont::DemiBold));
    p.drawText(QRectF(d.box).adjusted(0, d.kind == Kind::Station ? -6 : 6, 0, 0), Qt::AlignCenter,
               QString::fromStdString(d.name));
}

// The box of a cable end's label centred at `at`.
QRectF endLabelBox(const QPointF& at, const QString& text)
{
    const QRectF box = QRectF(QFontMetricsF(font(10, QFont::Normal)).boundingRect(text)).adjusted(-3, -1, 3, 1);
    return QRectF(at.x() - box.width() / 2, at.y() - box.height() / 2, box.width(), box.height());
}

// The label of a cable's end, on white so that the line does not cross it.
void drawEndLabel(QPainter& p, const QRectF& placed, const QString& text)
{
    p.setFont(font(10, QFont::Normal));
    p.setPen(QPen(kSea, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(placed, 3, 3);
    p.setPen(kInk);
    p.drawText(placed, Qt::AlignCenter, text);
}

QImage draw(const Topology& t, const std::string& where)
{
    int width = kMinWidth, height = kMinHeight;
    for (const auto& d : t.devices) {
        if (d.box.isEmpty()) throw Failure(where + ": no image record places device \"" + d.name + "\"");
        width = std::max(width, d.box.right() + kMargin);
        height = std::max(height, d.box.bottom() + kMargin);
    }
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(kPaper);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Cables under the devices; two cables between one pair of devices are drawn apart.
    // The labels go on last, each where it covers no device and no other label.
    std::map<std::pair<std::string, std::string>, int> drawnBetween;
    std::vector<QRectF> taken;
    for (const auto& d : t.devices) taken.push_back(QRectF(d.box));
    std::vector<std::pair<QRectF, QString>> labels;
    for (const auto& c : t.cables) {
        const Device* a = nullptr;
        const Device* b = nullptr;
        for (const auto& d : t.devices) {
            if (d.name == c.from) a = &d;
            if (d.name == c.to) b = &d;
        }
        auto key = std::minmax(c.from, c.to);
        const int nth = drawnBetween[{key.first, key.second}]++;
        QPointF from = QRectF(a->box).center(), to = QRectF(b->box).center();
        QLineF line(from, to);
        if (nth > 0) {
            QLineF normal = line.normalVector().unitVector();
            const QPointF shift = (normal.p2() - normal.p1()) * (14.0 * ((nth + 1) / 2) * (nth % 2 ? 1 : -1));
            from += shift;
            to += shift;
            line = QLineF(from, to);
        }
        p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(line);
        // Each end's label lies on the line just outside its device's box;
        // where that is taken, beside the line (the two ends on opposite
        // sides) or further along it.
        auto endLabel = [&](const Device& d, bool atStart, const std::string& iface) {
            const QString text = QString::fromStdString(shortInterface(iface));
            const qreal len = line.length();
            const qreal half = std::min(std::abs(d.box.width() / 2.0 / (line.dx() ? line.dx() / len : 1e-9)),
                                        std::abs(d.box.height() / 2.0 / (line.dy() ? line.dy() / len : 1e-9)));
            // Far enough along that the label's box clears the device's box.
            const QSizeF label = endLabelBox({}, text).size();
            const qreal clear = std::max(std::abs(line.dx() / len) * (label.width() / 2),
                                         std::abs(line.dy() / len) * (label.height() / 2));
            const QLineF unitNormal = line.normalVector().unitVector();
            const QPointF normal = unitNormal.p2() - unitNormal.p1();
            const qreal aside = label.height() + kLabelGap;
            for (qreal distance = half + clear + 2; distance <= len - half - clear - 2; distance += 2) {
                const QPointF onLine = line.pointAt((atStart ? distance : len - distance) / len);
                for (const qreal side : {0.0, atStart ? -1.0 : 1.0, atStart ? 1.0 : -1.0}) {
                    const QRectF box = endLabelBox(onLine + normal * side * aside, text);
                    const QRectF apart = box.adjusted(-kLabelGap, -kLabelGap, kLabelGap, kLabelGap);
                    if (std::none_of(taken.begin(), taken.end(), [&](const QRectF& r) { return r.intersects(apart); })) {
                        taken.push_back(box);
                        labels.emplace_back(box, text);
                        return;
                    }
                }
            }
            throw Failure(where + ": no room for the label " + text.toStdString() + " of " + d.name + "'s cable");
        };
        endLabel(*a, true, c.fromInterface);
        endLabel(*b, false, c.toInterface);
    }
    for (const auto& [box, text] : labels) drawEndLabel(p, box, text);
    for (const auto& d : t.devices) drawDevice(p, d);
    p.end();
    return img;
}

void save(const QImage& img, const QString& path)
{
    if (!img.save(path, "JPG", 92)) throw Failure("cannot write " + path.toStdString());
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    try {
        const QStringList args = app.arguments().mid(1);
        if (args.size() == 3 && args[0] == QStringLiteral("--default")) {
            std::string records;
            const Topology t = readDefaultLab(args[1].toStdString(), records);
            save(draw(t, "default lab"), args[2] + QStringLiteral("/default-lab.jpg"));
            QFile f(args[2] + QStringLiteral("/default-lab.img"));
            if (!f.open(QIODevice::WriteOnly) || f.write(records.c_str()) != static_cast<qint64>(records.size()))
                throw Failure("cannot write default-lab.img");
            return 0;
        }
        if (args.size() < 2) {
            std::fprintf(stderr, "usage: labpictures <output folder> <lab file>...\n"
                                 "       labpictures --default <simulator database> <output folder>\n");
            return 2;
        }
        for (qsizetype i = 1; i < args.size(); ++i) {
            const Topology t = readLabFile(args[i]);
            const QFileInfo lab(args[i]);
            save(draw(t, lab.fileName().toStdString()), args[0] + QLatin1Char('/') + lab.completeBaseName()
                                                            + QStringLiteral(".jpg"));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "labpictures: %s\n", e.what());
        return 1;
    }
    return 0;
}
