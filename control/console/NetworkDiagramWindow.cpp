/*
 * Builds the network diagram window and turns clicks on it, or a host name in its list, into a
 * change of the console's device. loadexhibit runs the whole course: it loads the window, shows it
 * modally and hands the outcome to the console. Choices by image, by picture hit box and by the
 * select button meet in switchDevice and then chooseAndClose, which leaves a prompt line in the
 * session before unloading. Closing without a choice sets the session's diagramClosed instead. The
 * window holds session and lab by reference, so both must outlive it.
 */
#include "NetworkDiagramWindow.h"

#include "ConsoleModel.h"
#include "NetDiagram.h"
#include "ui/MessageBox.h"
#include "ui/Units.h"

#include <QCursor>
#include <QFrame>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>

#include <filesystem>

namespace kestrun {

using platform::ui::pxToTwips;
using platform::ui::twipsRect;
using platform::ui::twipsToPx;

void DropDownCombo::showPopup()
{
    // The callback runs before the base class opens the list, so items it fills in are there when
    // the popup appears.
    if (onDropDown) onDropDown();
    QComboBox::showPopup();
}

void ClickLabel::mousePressEvent(QMouseEvent* e)
{
    // The point is in the label's own pixels, so for a scrolled picture it still counts from the
    // picture's corner, not the frame's.
    if (onMouseDown) onMouseDown(e->position().toPoint().x(), e->position().toPoint().y());
    QLabel::mousePressEvent(e);
}

void ClickLabel::mouseMoveEvent(QMouseEvent* e)
{
    if (onMouseMove) onMouseMove(e->position().toPoint().x(), e->position().toPoint().y());
    QLabel::mouseMoveEvent(e);
}

namespace {

template <class W, class... Args>
W* named(const char* objectName, Args&&... args)
{
    // The arguments go to the widget's constructor unchanged. The callers pass a parent among
    // them, and that Qt parent owns and deletes the widget.
    auto* w = new W(std::forward<Args>(args)...);
    w->setObjectName(QString::fromLatin1(objectName));
    return w;
}

// A label as wide as its text in its font, so that no caption is cut.
QLabel* caption(const char* objectName, const QString& text, QWidget* parent, int left, int top, const QFont& font)
{
    auto* l = named<QLabel>(objectName, text, parent);
    l->setFont(font);
    l->adjustSize();
    l->move(twipsToPx(left), twipsToPx(top));
    return l;
}

// A banner drawn at build time beside the program (1x and 2x).
void showBanner(QLabel* banner, const std::string& appPath, const char* name)
{
    const std::filesystem::path folder(appPath);
    QPixmap pic;
    // Any ratio above 1, such as 1.25, takes the 2x file. Marking that pixmap with ratio 2 makes
    // it draw at half its pixel size, so both files cover the same area. If the file does not
    // load, the label stays blank.
    const bool sharp = banner->devicePixelRatioF() > 1.0;
    const std::string file = std::string(name) + (sharp ? "@2x.png" : ".png");
    if (pic.load(QString::fromStdString((folder / file).string()))) {
        pic.setDevicePixelRatio(sharp ? 2.0 : 1.0);
        banner->setPixmap(pic);
    }
}

} // namespace

// Creates and places the controls and connects their handlers; the lab's contents come in later,
// in onLoad. Positions are given in twips and converted to pixels, and a control's position counts
// from its parent, so the scroll bars and the picture are placed inside the frame.
NetworkDiagramWindow::NetworkDiagramWindow(SessionState& session, Lab& lab, QWidget* parent)
    : AppWindow(QStringLiteral("frmnetdgm1"), parent), session_(session), lab_(lab)
{
    setWindowTitle(QStringLiteral("Network Diagram"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPx(12420), twipsToPx(8340));
    centreWhenShown();
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(9.75);

    leftBanner = named<QLabel>("Picture1", this);
    leftBanner->setGeometry(twipsRect(0, 0, 6255, 1300));
    showBanner(leftBanner, lab_.appPath, "diagram-left");
    rightBanner = named<QLabel>("Picture2", this);
    rightBanner->setGeometry(twipsRect(6120, 0, 6375, 1300));
    showBanner(rightBanner, lab_.appPath, "diagram-right");
    descriptionCaption = caption("Label5", QStringLiteral("Network Description:"), this, 0, 1440, arial);
    description = named<QPlainTextEdit>("txtNetDesc", this);
    // The left edge is a starting value. If the caption's right edge lies at pixel 96 and this
    // field starts at 80, the adjustment below moves the left edge by 96 + 4 - 80 = 20 to 100, and
    // the right edge stays.
    description->setGeometry(twipsRect(1200, 1440, 11175, 735));
    description->setReadOnly(true);
    // The description begins after its caption, however wide the caption's font draws it.
    if (descriptionCaption->geometry().right() + 4 > description->x())
        description->setGeometry(description->geometry().adjusted(
            descriptionCaption->geometry().right() + 4 - description->x(), 0, 0, 0));

    diagramFrame = named<QFrame>("framnetdgm", this);
    diagramFrame->setGeometry(twipsRect(0, 2160, 8055, 6135));
    diagramFrame->setFrameShape(QFrame::Box);
    picture = named<ClickLabel>("picnetdgm", diagramFrame);
    picture->setGeometry(twipsRect(120, 240, 7575, 5535));
    // Without tracking, Qt reports moves only while a button is held, and the hand cursor would
    // not follow the pointer.
    picture->setMouseTracking(true);
    // Converted to twips because choosePictureDevice and pictureDeviceAt take the point in twips.
    picture->onMouseDown = [this](int x, int y) { choosePictureDevice(pxToTwips(x), pxToTwips(y)); };
    picture->onMouseMove = [this](int x, int y) {
        setHandCursor(picture, !pictureDeviceAt(lab_, pxToTwips(x), pxToTwips(y)).empty());
    };
    // Element 0 exists from the start and stays hidden unless placeImages has a record for it. The
    // images are children of the picture, so they move with it when it is scrolled.
    auto* image0 = named<ClickLabel>("deviceImages", picture);
    image0->setGeometry(twipsRect(240, 240, 735, 735));
    image0->hide();
    deviceImages.push_back(image0);
    horizontalScroll = named<QScrollBar>("hscrnetdgm", Qt::Horizontal, diagramFrame);
    horizontalScroll->setGeometry(twipsRect(0, 5880, 7815, 255));
    // The scroll bars count in twips, so one step moves the picture by 360 twips.
    horizontalScroll->setSingleStep(360);
    horizontalScroll->setPageStep(360);
    verticalScroll = named<QScrollBar>("vscrnetdgm", Qt::Vertical, diagramFrame);
    verticalScroll->setGeometry(twipsRect(7800, 120, 255, 6015));
    verticalScroll->setSingleStep(360);
    verticalScroll->setPageStep(360);
    connect(horizontalScroll, &QScrollBar::valueChanged, this, [this] { scrollHorizontally(); });
    connect(verticalScroll, &QScrollBar::valueChanged, this, [this] { scrollVertically(); });

    deviceListCaption = caption("Label1", QStringLiteral("Select Device to Configure:"), this, 8160, 2400, arial);
    deviceList = named<DropDownCombo>("Combo1", this);
    deviceList->setGeometry(twipsRect(9720, 2400, 2235, 360));
    // The list begins after its caption, however wide the caption's font draws
    // it, and keeps its right edge.
    if (deviceListCaption->geometry().right() + 4 > deviceList->x())
        deviceList->setGeometry(deviceList->geometry().adjusted(
            deviceListCaption->geometry().right() + 4 - deviceList->x(), 0, 0, 0));
    // The list is editable, so a host name can also be typed; selectAndExit reads the text, not
    // the selected item. The text set here lasts until onLoad puts in the first device's host
    // name.
    deviceList->setEditable(true);
    deviceList->setEditText(QStringLiteral("Device list"));
    deviceList->onDropDown = [this] { fillDeviceList(); };
    // activated fires for a user's pick and not for changes made by code, so refilling the list
    // does not rewrite the details.
    connect(deviceList, &QComboBox::activated, this, [this] { showPickedDetails(); });
    selectButton = named<QPushButton>("Command1", QStringLiteral("Select && Exit"), this);
    selectButton->setGeometry(twipsRect(9720, 2880, 2235, 450));
    selectButton->setToolTip(QStringLiteral("Select the Device And Exit Network Diagram."));
    connect(selectButton, &QPushButton::clicked, this, [this] { selectAndExit(); });
    detailsCaption = caption("Label2", QStringLiteral("Device Configuration Details"), this, 8160, 3720, arial);
    details = named<QListWidget>("List1", this);
    details->setGeometry(twipsRect(8160, 4200, 4215, 3180));
    closeButton = named<QPushButton>("Command2", QStringLiteral("Close"), this);
    closeButton->setGeometry(twipsRect(10320, 7680, 1718, 450));
    closeButton->setToolTip(QStringLiteral("Exit Network Diagram."));
    connect(closeButton, &QPushButton::clicked, this, [this] { closeWithoutChoice(); });
    for (QWidget* w : std::initializer_list<QWidget*>{deviceList, selectButton, details, closeButton}) w->setFont(arial);
}

void NetworkDiagramWindow::setHandCursor(QWidget* w, bool hand)
{
    if (!hand) {
        w->unsetCursor();
        return;
    }
    // The cursor file is tried once for the whole program, and a failure is remembered too, so
    // mouse moves do not go back to the disk. The pixmap is shared by later windows; without it
    // Qt's pointing hand is used.
    static QPixmap handPixmap;
    static bool tried = false;
    if (!tried) {
        tried = true;
        handPixmap.load(QString::fromStdString((std::filesystem::path(lab_.appPath) / "Hand.CUR").string()));
    }
    w->setCursor(handPixmap.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(handPixmap));
}

// Fills the window from the lab before it is shown. The picture must have its final size before
// the scroll ranges are worked out, since they come from how far it reaches beyond the frame.
void NetworkDiagramWindow::onLoad()
{
    placeImages();
    showFirstDevice();
    QPixmap pic;
    // Without a readable picture the label keeps the size from the constructor, which fits inside
    // the frame, so neither bar appears.
    if (!lab_.picturePath.empty() && pic.load(QString::fromStdString(lab_.picturePath))) {
        picture->setPixmap(pic);
        picture->resize(pic.size());
    }
    horizontalScroll->setValue(0);
    verticalScroll->setValue(0);
    horizontalScroll->hide();
    verticalScroll->hide();
    const int bottom = pxToTwips(picture->y() + picture->height());
    const int right = pxToTwips(picture->x() + picture->width());
    const int frameH = pxToTwips(diagramFrame->height()), frameW = pxToTwips(diagramFrame->width());
    // Each bar is shown just for the part that does not fit: a picture whose bottom is at 9240
    // twips in a frame 6135 high gets a range of 0 to 3105.
    if (bottom > frameH) {
        verticalScroll->setMaximum(platform::ui::clampTwips16(bottom - frameH));
        verticalScroll->show();
    }
    if (right > frameW) {
        horizontalScroll->setMaximum(platform::ui::clampTwips16(right - frameW));
        horizontalScroll->show();
    }
}

void NetworkDiagramWindow::onQueryUnload(int&, int unloadMode)
{
    // Closing by the close box leaves the console as it was, like "Close".
    if (unloadMode == platform::ui::UnloadByCloseBox) session_.diagramClosed = true;
}

void NetworkDiagramWindow::placeImages()
{
    // Records that cannot be used place no image (a click on one would choose
    // another device or none); the picture, its hit boxes and the device list still serve.
    DiagramImages images = diagramImages(lab_, lab_.imageRecordFile);
    if (images.problem) {
        platform::ui::messageBox(QString::fromStdString(*images.problem),
                                 platform::ui::box::OkOnly | platform::ui::box::Exclamation);
        return;
    }
    // Kept in the window because the click handlers hold an index and look the device name up here
    // when they run.
    imageRecords_ = std::move(images.records);
    const auto& records = imageRecords_;
    for (std::size_t n = 0; n < records.size(); ++n) {
        // Record 0 reuses the image made by the constructor; further records get a new one, so
        // image n belongs to record n.
        if (n >= deviceImages.size()) {
            auto* img = named<ClickLabel>("Image1", picture);
            deviceImages.push_back(img);
        }
        ClickLabel* img = deviceImages[n];
        // Captured by value: the handler runs long after the loop has ended.
        const int index = static_cast<int>(n);
        img->onMouseDown = [this, index](int, int) { chooseImageDevice(index); };
        img->onMouseMove = [this, img](int, int) { setHandCursor(img, true); };
        img->setMouseTracking(true);
        img->setGeometry(twipsRect(records[n].left, records[n].top, records[n].width, records[n].height));
        img->show();
    }
}

void NetworkDiagramWindow::showFirstDevice()
{
    details->clear();
    std::string host;
    // firstDeviceDetails also fills in host, so the list's text can be set only after this loop.
    // As that text is then the first device's host name, pressing the select button straight away
    // chooses that device. In a lab without devices the text ends up empty.
    for (const auto& line : firstDeviceDetails(lab_, host)) details->addItem(QString::fromStdString(line));
    deviceList->setEditText(QString::fromStdString(host));
    description->clear();
    description->setPlainText(QString::fromStdString(lab_.networkDescription));
}

void NetworkDiagramWindow::fillDeviceList()
{
    // Clearing an editable combo box empties its text, and adding the first item puts that item's
    // text in. The text is therefore saved here and put back at the end.
    const QString text = deviceList->currentText();
    deviceList->clear();
    for (const auto& [column, host] : hostnameColumns(lab_)) deviceList->addItem(QString::fromStdString(host));
    deviceList->setEditText(text);
}

void NetworkDiagramWindow::showPickedDetails()
{
    const std::string text = deviceList->currentText().toStdString();
    // Picking from the list changes the details shown and this field, but not the session; the
    // device is switched when the select button is pressed.
    selectedDevice_ = text;
    details->clear();
    for (const auto& line : deviceDetails(lab_, text)) details->addItem(QString::fromStdString(line));
}

// Must follow switchDevice, because the prompt line depends on whether the switch took place. It
// is also reached when no device matched, and the console's own waiting line is then used.
void NetworkDiagramWindow::chooseAndClose()
{
    setDiagramPrompt(session_, switchedDevice_);
    unload();
}

void NetworkDiagramWindow::switchDevice(const std::string& hostName)
{
    // The flag is set by a successful switch and never cleared, so loadexhibit can read it after
    // the window has closed.
    if (switchToHost(session_, lab_, hostName)) switchedDevice_ = true;
}

void setDiagramPrompt(SessionState& s, bool switchedDevice)
{
    // A chosen device starts at its start prompt; without a choice the
    // console goes on where it was, so its own prompt line follows and the
    // next line is cut after that prompt.
    s.diagramPrompt = switchedDevice ? s.startPrompt : waitingPromptLine(s);
}

void afterDiagramClosed(ConsoleModel& console, bool switchedDevice)
{
    if (switchedDevice) {
        // A device chosen there is no telnet session: the escape has nowhere to return.
        console.instance().telnetHops.clear();
        // Runs after the session already names the new device and before afterDiagram, which is
        // called with or without a switch.
        console.deviceChanged();
    }
    console.afterDiagram();
}

void NetworkDiagramWindow::selectAndExit()
{
    const std::string text = deviceList->currentText().toStdString();
    // An empty text skips the switch, and a host name unknown to the lab makes it fail; in both
    // cases the window still closes and the session keeps its device.
    if (!text.empty()) switchDevice(text);
    chooseAndClose();
}

void NetworkDiagramWindow::closeWithoutChoice()
{
    session_.diagramClosed = true;
    unload();
}

void NetworkDiagramWindow::chooseImageDevice(int index)
{
    // The record list is empty when the image records could not be used, so an index is checked
    // before it is taken.
    if (index < 0 || static_cast<std::size_t>(index) >= imageRecords_.size()) return;
    const std::string dev = imageRecords_[static_cast<std::size_t>(index)].name;
    if (dev.empty()) return;
    // A record name that is no device column passes through hostnameOfDevice unchanged, so it can
    // still match a host name in switchDevice.
    selectHostname(hostnameOfDevice(lab_, dev));
}

void NetworkDiagramWindow::choosePictureDevice(double x, double y)
{
    std::string dev = pictureDeviceAt(lab_, x, y);
    // A click outside the hit boxes leaves the window open.
    if (dev.empty()) return;
    selectedDevice_ = hostnameOfDevice(lab_, dev);
    selectPictureDevice();
}

void NetworkDiagramWindow::selectHostname(const std::string& name)
{
    std::string host = name;
    host.erase(0, host.find_first_not_of(' '));
    host.erase(host.find_last_not_of(' ') + 1);
    // A device without a host name cannot be switched to, so the click is dropped and the window
    // stays open.
    if (host.empty()) return;
    switchDevice(host);
    chooseAndClose();
}

void NetworkDiagramWindow::selectPictureDevice()
{
    // Reached from choosePictureDevice, which has just stored the host name; it is empty for a
    // device without one.
    if (selectedDevice_.empty()) return;
    switchDevice(selectedDevice_);
    chooseAndClose();
}

void NetworkDiagramWindow::scrollHorizontally()
{
    // The picture moves against the scroll value: at 360 its left edge is at 100 - 360 = -260
    // twips, and the frame cuts off what lies outside it. The vertical position is left alone.
    pictureLeft_ = 100 - horizontalScroll->value();
    picture->move(twipsToPx(pictureLeft_), picture->y());
}

void NetworkDiagramWindow::scrollVertically()
{
    pictureTop_ = 220 - verticalScroll->value();
    picture->move(picture->x(), twipsToPx(pictureTop_));
}

void loadexhibit(ConsoleModel& console)
{
    // The window object is still read after it has closed, for isUnloaded and switchedDevice, so
    // unloading must not destroy it before this function ends.
    auto* w = new NetworkDiagramWindow(console.session(), console.lab());
    w->onLoad();
    w->showModal();
    // Under test a modal window does not block: whatever the test did with it
    // is done now; a window still open counts as closed.
    if (!w->isUnloaded()) {
        console.session().diagramClosed = true;
        w->unloadWith(platform::ui::UnloadByProgram);
    }
    // Comes last because the session must already hold what the window left in it, the prompt line
    // or the closed mark, before the console goes on.
    afterDiagramClosed(console, w->switchedDevice());
}

} // namespace kestrun
