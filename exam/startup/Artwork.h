#pragma once
// The program's pictures, drawn at build time into the application folder at
// 1x and 2x: the banner across the top of the main windows and the icon.
#include <QIcon>
#include <QPixmap>

class QLabel;
class QWidget;

namespace quillor::startup {

// The banner for a screen with this many device pixels per pixel (the 2x
// picture above 1); null when the picture is missing.
QPixmap bannerPixmap(qreal devicePixelRatio);
// The program's icon at 32 and 64 pixels.
QIcon programIcon();

// A banner label at left/top/width/height twips in `parent`, named
// `objectName`, showing the banner from its left edge; a wider label carries
// the band's colour on to its right end.
QLabel* addBanner(QWidget* parent, const char* objectName, int leftTw, int topTw, int widthTw, int heightTw);
// Shows the banner in an existing label in the same way.
void showBanner(QLabel* label);

} // namespace quillor::startup
