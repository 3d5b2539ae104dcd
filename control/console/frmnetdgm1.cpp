/*
 * Shows a lab's network picture in a modal window, where a press on a device or a name from a list
 * decides which device the console session works on next. The constructor builds the controls;
 * onLoad then fills them from the lab and sizes the scroll ranges, so it has to run before the
 * window is shown. Layout and scroll values are in twips, while mouse positions arrive in pixels
 * and are converted. A choice passes through switchDevice and chooseAndClose into the shared
 * session, from which loadexhibit lets the console go on.
 */
#include "frmnetdgm1.h"

#include "ConsoleModel.h"
#include "NetDiagram.h"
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
    // The callback runs before the base class opens the list, so a handler that refills the items
    // has them in place when the popup is laid out.
    if (onDropDown) onDropDown();
    QComboBox::showPopup();
}

void ClickLabel::mousePressEvent(QMouseEvent* e)
{
    // The position is relative to this label, not to the window, and still in pixels; the handlers
    // that need twips convert it themselves.
    if (onMouseDown) onMouseDown(e->position().toPoint().x(), e->position().toPoint().y());
    QLabel::mousePressEvent(e);
}

void ClickLabel::mouseMoveEvent(QMouseEvent* e)
{
    if (onMouseMove) onMouseMove(e->position().toPoint().x(), e->position().toPoint().y());
    QLabel::mouseMoveEvent(e);
}

frmnetdgm1::frmnetdgm1(SessionState& session, Lab& lab, QWidget* parent)
    : AppWindow(QStringLiteral("frmnetdgm1"), parent), session_(session), lab_(lab)
{
    setWindowTitle(QStringLiteral("Network Diagram"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPx(12420), twipsToPx(8340));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(9.75);

    Picture1 = new QLabel(this);
    Picture1->setGeometry(twipsRect(0, 0, 6255, 1300));
    Picture2 = new QLabel(this);
    Picture2->setGeometry(twipsRect(6120, 0, 6375, 1300));
    Label5 = new QLabel(QStringLiteral("Network Description:"), this);
    Label5->move(twipsToPx(0), twipsToPx(1440));
    Label5->setFont(arial);
    txtNetDesc = new QPlainTextEdit(this);
    txtNetDesc->setGeometry(twipsRect(1200, 1440, 11175, 735));
    txtNetDesc->setReadOnly(true);

    framnetdgm = new QFrame(this);
    framnetdgm->setGeometry(twipsRect(0, 2160, 8055, 6135));
    framnetdgm->setFrameShape(QFrame::Box);
    picnetdgm = new ClickLabel(framnetdgm);
    picnetdgm->setGeometry(twipsRect(120, 240, 7575, 5535));
    // Without tracking Qt sends move events only while a button is held, and the hand cursor would
    // not follow a plain hover.
    picnetdgm->setMouseTracking(true);
    picnetdgm->onMouseDown = [this](int x, int y) { picnetdgm_MouseDown(pxToTwips(x), pxToTwips(y)); };
    picnetdgm->onMouseMove = [this](int x, int y) {
        setHandCursor(picnetdgm, !pictureDeviceAt(lab_, pxToTwips(x), pxToTwips(y)).empty());
    };
    // Element 0 exists from the start, hidden; placeImages gives it to the first record and makes
    // further images only from the second record on.
    auto* image0 = new ClickLabel(picnetdgm);
    image0->setGeometry(twipsRect(240, 240, 735, 735));
    image0->hide();
    Image1.push_back(image0);
    hscrnetdgm = new QScrollBar(Qt::Horizontal, framnetdgm);
    hscrnetdgm->setGeometry(twipsRect(0, 5880, 7815, 255));
    // The bars count in twips like the layout, so one step moves the picture by 360 twips, not 360
    // pixels.
    hscrnetdgm->setSingleStep(360);
    hscrnetdgm->setPageStep(360);
    vscrnetdgm = new QScrollBar(Qt::Vertical, framnetdgm);
    vscrnetdgm->setGeometry(twipsRect(7800, 120, 255, 6015));
    vscrnetdgm->setSingleStep(360);
    vscrnetdgm->setPageStep(360);
    connect(hscrnetdgm, &QScrollBar::valueChanged, this, [this] { hscrnetdgm_Change(); });
    connect(vscrnetdgm, &QScrollBar::valueChanged, this, [this] { vscrnetdgm_Change(); });

    Label1 = new QLabel(QStringLiteral("Select Device to Configure:"), this);
    Label1->move(twipsToPx(8160), twipsToPx(2400));
    Combo1 = new DropDownCombo(this);
    Combo1->setGeometry(twipsRect(9720, 2400, 2235, 360));
    // Editable, so a host name can be typed as well as picked; Command1_Click reads the text, not
    // the selected item.
    Combo1->setEditable(true);
    Combo1->setEditText(QStringLiteral("Device list"));
    Combo1->onDropDown = [this] { Combo1_DropDown(); };
    // activated fires only on the user's own choice, so the refilling in Combo1_DropDown does not
    // run Combo1_Click.
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    Command1 = new QPushButton(QStringLiteral("Select && Exit"), this);
    Command1->setGeometry(twipsRect(9720, 2880, 2235, 450));
    Command1->setToolTip(QStringLiteral("Select the Device And Exit Network Diagram."));
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    Label2 = new QLabel(QStringLiteral("Device Configuration Details"), this);
    Label2->move(twipsToPx(8160), twipsToPx(3720));
    List1 = new QListWidget(this);
    List1->setGeometry(twipsRect(8160, 4200, 4215, 3180));
    Command2 = new QPushButton(QStringLiteral("Close"), this);
    Command2->setGeometry(twipsRect(10320, 7680, 1718, 450));
    Command2->setToolTip(QStringLiteral("Exit Network Diagram."));
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Combo1, Command1, Label2, List1, Command2, Label5})
        w->setFont(arial);
}

void frmnetdgm1::setHandCursor(QWidget* w, bool hand)
{
    if (!hand) {
        w->unsetCursor();
        return;
    }
    // Both statics are shared by all windows of the process: the cursor file is tried once, from
    // the first caller's application folder, and a failed load is not repeated but falls back to
    // Qt's pointing hand.
    static QPixmap handPixmap;
    static bool tried = false;
    if (!tried) {
        tried = true;
        handPixmap.load(QString::fromStdString((std::filesystem::path(lab_.appPath) / "Hand.CUR").string()));
    }
    w->setCursor(handPixmap.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(handPixmap));
}

void frmnetdgm1::onLoad()
{
    placeImages();
    fillDeviceList();
    QPixmap pic;
    // With no path or an unreadable file the picture keeps the size the constructor gave it.
    if (!lab_.picturePath.empty() && pic.load(QString::fromStdString(lab_.picturePath))) {
        picnetdgm->setPixmap(pic);
        picnetdgm->resize(pic.size());
    }
    hscrnetdgm->setValue(0);
    vscrnetdgm->setValue(0);
    hscrnetdgm->hide();
    vscrnetdgm->hide();
    // Measured only now, because the loaded picture may have resized the label. At its built size
    // it ends at about 240 + 5535 = 5775 twips, inside the frame's 6135, so the vertical bar stays
    // hidden.
    const int bottom = pxToTwips(picnetdgm->y() + picnetdgm->height());
    const int right = pxToTwips(picnetdgm->x() + picnetdgm->width());
    const int frameH = pxToTwips(framnetdgm->height()), frameW = pxToTwips(framnetdgm->width());
    if (bottom > frameH) {
        // The range is the part hanging below the frame: a picture ending at 9000 twips in a frame
        // of 6135 gives a maximum of 2865.
        vscrnetdgm->setMaximum(platform::ui::clampTwips16(bottom - frameH));
        vscrnetdgm->show();
    }
    if (right > frameW) {
        hscrnetdgm->setMaximum(platform::ui::clampTwips16(right - frameW));
        hscrnetdgm->show();
    }
}

void frmnetdgm1::onQueryUnload(int&, int unloadMode)
{
    // Closing by the close box leaves the console as it was, like "Close".
    if (unloadMode == platform::ui::UnloadByCloseBox) session_.diagramClosed = true;
}

// Image n belongs to record n of the file, and the file name is kept because Image1_Click looks
// the device up again by that position. The images are children of the picture, so they scroll
// with it.
void frmnetdgm1::placeImages()
{
    imageRecordFile_ = lab_.imageRecordFile;
    auto records = readImageRecords(imageRecordFile_);
    for (std::size_t n = 0; n < records.size(); ++n) {
        if (n >= Image1.size()) {
            auto* img = new ClickLabel(picnetdgm);
            Image1.push_back(img);
        }
        ClickLabel* img = Image1[n];
        const int index = static_cast<int>(n);
        img->onMouseDown = [this, index](int, int) { Image1_Click(index); };
        // The whole image stands for a device, so the hand needs no hit test as it does on the
        // bare picture.
        img->onMouseMove = [this, img](int, int) { setHandCursor(img, true); };
        img->setMouseTracking(true);
        img->setGeometry(twipsRect(records[n].left, records[n].top, records[n].width, records[n].height));
        img->show();
    }
}

void frmnetdgm1::fillDeviceList()
{
    List1->clear();
    std::string host;
    // The call also fills host, so the edit text below can be set only after it. That text makes
    // the first device the one "Select && Exit" takes when nothing else is chosen.
    for (const auto& line : firstDeviceDetails(lab_, host)) List1->addItem(QString::fromStdString(line));
    Combo1->setEditText(QString::fromStdString(host));
    txtNetDesc->clear();
    txtNetDesc->setPlainText(QString::fromStdString(lab_.networkDescription));
}

void frmnetdgm1::Combo1_DropDown()
{
    // Clearing and refilling the combo box replaces its edit text, so the text is saved first and
    // put back last.
    const QString text = Combo1->currentText();
    Combo1->clear();
    for (const auto& [column, host] : hostnameColumns(lab_)) Combo1->addItem(QString::fromStdString(host));
    Combo1->setEditText(text);
}

void frmnetdgm1::Combo1_Click()
{
    const std::string text = Combo1->currentText().toStdString();
    // Only the details change here; the session keeps its device until one of the closing choices
    // calls switchDevice.
    selectedDevice_ = text;
    List1->clear();
    for (const auto& line : deviceDetails(lab_, text)) List1->addItem(QString::fromStdString(line));
}

void frmnetdgm1::chooseAndClose()
{
    // A chosen device starts at its start prompt; without a choice the
    // console goes on where it was, so its own prompt line follows and the
    // next line is cut after that prompt.
    session_.diagramPrompt = switchedDevice_ ? session_.startPrompt : waitingPromptLine(session_);
    unload();
}

void frmnetdgm1::switchDevice(const std::string& hostName)
{
    // A refused switch leaves the flag as it was, so chooseAndClose then treats the visit as one
    // without a choice.
    if (switchToHost(session_, lab_, hostName)) switchedDevice_ = true;
}

void frmnetdgm1::Command1_Click()
{
    const std::string text = Combo1->currentText().toStdString();
    // An empty text switches nothing, yet the window still closes and the console goes on at its
    // waiting prompt.
    if (!text.empty()) switchDevice(text);
    chooseAndClose();
}

void frmnetdgm1::Command2_Click()
{
    session_.diagramClosed = true;
    unload();
}

void frmnetdgm1::Image1_Click(int Index)
{
    std::string dev = imageDeviceName(imageRecordFile_, Index);
    // An image without a device name leaves the window open.
    if (dev.empty()) return;
    selectHostname(hostnameOfDevice(lab_, dev));
}

void frmnetdgm1::picnetdgm_MouseDown(double X, double Y)
{
    std::string dev = pictureDeviceAt(lab_, X, Y);
    if (dev.empty()) return;
    selectedDevice_ = hostnameOfDevice(lab_, dev);
    selectPictureDevice();
}

void frmnetdgm1::selectHostname(const std::string& name)
{
    std::string host = name;
    // Trims blanks at both ends, so "  R2 " becomes "R2". A name of blanks only is emptied by the
    // first erase, the second then does nothing, and the window stays open.
    host.erase(0, host.find_first_not_of(' '));
    host.erase(host.find_last_not_of(' ') + 1);
    if (host.empty()) return;
    switchDevice(host);
    chooseAndClose();
}

void frmnetdgm1::selectPictureDevice()
{
    if (selectedDevice_.empty()) return;
    switchDevice(selectedDevice_);
    chooseAndClose();
}

void frmnetdgm1::hscrnetdgm_Change()
{
    // Scrolling right moves the picture left: a value of 360 puts its left edge at -260 twips in
    // the frame.
    picLeft_ = 100 - hscrnetdgm->value();
    picnetdgm->move(twipsToPx(picLeft_), picnetdgm->y());
}

void frmnetdgm1::vscrnetdgm_Change()
{
    picTop_ = 220 - vscrnetdgm->value();
    picnetdgm->move(picnetdgm->x(), twipsToPx(picTop_));
}

void loadexhibit(ConsoleModel& console)
{
    // The window is still asked for its state after showModal returns, so closing it must not
    // delete it at once.
    auto* w = new frmnetdgm1(console.session(), console.lab());
    w->onLoad();
    w->showModal();
    // Under test a modal window does not block: whatever the test did with it
    // is done now; a window still open counts as closed.
    if (!w->isUnloaded()) {
        console.session().diagramClosed = true;
        w->unloadWith(platform::ui::UnloadByProgram);
    }
    if (w->switchedDevice()) {
        // A device chosen here is no telnet session: the escape has nowhere to return.
        console.instance().telnetReturn.reset();
        console.deviceChanged();
    }
    // Runs after "Close" too; the calls above are only for a switched device and must come before
    // it, so that the console goes on with the new device.
    console.afterDiagram();
}

} // namespace kestrun
