/*
 * Loads the program's pictures from the application folder and puts the banner into labels.
 * addBanner creates and places a label, then hands it to showBanner, which picks the picture
 * through bannerPixmap.
 */
#include "startup/Artwork.h"

#include "files/Files.h"
#include "ui/Units.h"

#include <QGuiApplication>
#include <QLabel>

namespace quillor::startup {

namespace {

// The colour at the right end of the banner, where a wider label continues it.
const QColor kBandEnd(0x1d, 0x63, 0x89);

QString picturePath(const QString& name)
{
    return QString::fromStdString((platform::files::appFolder() / name.toStdString()).string());
}

} // namespace

QPixmap bannerPixmap(qreal devicePixelRatio)
{
    const bool sharp = devicePixelRatio > 1.0;
    QPixmap p(picturePath(sharp ? QStringLiteral("banner@2x.png") : QStringLiteral("banner.png")));
    // The 2x picture is marked 2.0 whatever the screen's exact ratio: at 1.5 it still takes up
    // half its pixel size in layout units.
    if (!p.isNull()) p.setDevicePixelRatio(sharp ? 2.0 : 1.0);
    return p;
}

QIcon programIcon()
{
    QIcon icon;
    icon.addFile(picturePath(QStringLiteral("quillor.png")), QSize(32, 32));
    icon.addFile(picturePath(QStringLiteral("quillor@2x.png")), QSize(64, 64));
    return icon;
}

void showBanner(QLabel* label)
{
    // The ratio is read once, so a label that moves to a screen with another ratio keeps its
    // picture until this is called again.
    label->setPixmap(bannerPixmap(label->devicePixelRatioF()));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setScaledContents(false);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, kBandEnd);
    label->setPalette(pal);
    // Without this the palette colour would not be painted beside the picture.
    label->setAutoFillBackground(true);
}

QLabel* addBanner(QWidget* parent, const char* objectName, int leftTw, int topTw, int widthTw, int heightTw)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(objectName));
    label->setGeometry(platform::ui::twipsRect(leftTw, topTw, widthTw, heightTw));
    showBanner(label);
    return label;
}

} // namespace quillor::startup
