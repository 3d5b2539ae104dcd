#pragma once
// The network diagram window: the lab picture with a clickable image over each
// device, the network description, the device list with the chosen device's
// configuration details, and the choice of the device the console works on.
// Its logic (records, details, device switch) is in NetDiagram.h. The window
// and its controls keep the object names the program looks them up by
// ("frmnetdgm1", "Combo1", ...).
#include "NetDiagram.h"
#include "ui/AppWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

#include <functional>
#include <vector>

class QFrame;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace kestrun {

class ConsoleModel;
struct Lab;
struct SessionState;

// A combo box that reports the opening of its list.
class DropDownCombo : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    std::function<void()> onDropDown;
    void showPopup() override;
};

// A picture or image that reports mouse presses and moves (in pixels).
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    std::function<void(int x, int y)> onMouseDown;
    std::function<void(int x, int y)> onMouseMove;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
};

class NetworkDiagramWindow : public platform::ui::AppWindow {
    Q_OBJECT
public:
    // The window shows the lab's network and switches the session's device.
    NetworkDiagramWindow(SessionState& session, Lab& lab, QWidget* parent = nullptr);

    void onLoad() override;
    void onQueryUnload(int& cancel, int unloadMode) override;

    // The device list opens: it lists the host name of every device.
    void fillDeviceList();
    // A host name was picked in the device list: its configuration details.
    void showPickedDetails();
    // "Select && Exit": the device in the list's text becomes current.
    void selectAndExit();
    // "Close": nothing changes.
    void closeWithoutChoice();
    // A click on the clickable image of element `index` chooses its device.
    void chooseImageDevice(int index);
    // A click on the picture (twips) chooses the device whose hit box holds it.
    void choosePictureDevice(double x, double y);
    void scrollHorizontally();
    void scrollVertically();

    // True once a choice has made a device current (not after "Close", nor
    // after "Select && Exit" with an empty list text).
    bool switchedDevice() const { return switchedDevice_; }

    // Controls (object names in quotes).
    QLabel* leftBanner = nullptr;            // "Picture1"
    QLabel* rightBanner = nullptr;           // "Picture2"
    QLabel* descriptionCaption = nullptr;    // "Label5"
    QPlainTextEdit* description = nullptr;   // "txtNetDesc"
    QFrame* diagramFrame = nullptr;          // "framnetdgm"
    ClickLabel* picture = nullptr;           // "picnetdgm"
    std::vector<ClickLabel*> deviceImages;   // "Image1", element 0 hidden
    QScrollBar* horizontalScroll = nullptr;  // "hscrnetdgm"
    QScrollBar* verticalScroll = nullptr;    // "vscrnetdgm"
    QLabel* deviceListCaption = nullptr;     // "Label1"
    DropDownCombo* deviceList = nullptr;     // "Combo1"
    QPushButton* selectButton = nullptr;     // "Command1"
    QLabel* detailsCaption = nullptr;        // "Label2"
    QListWidget* details = nullptr;          // "List1"
    QPushButton* closeButton = nullptr;      // "Command2"

private:
    void placeImages();
    void showFirstDevice();
    void selectHostname(const std::string& name);
    void selectPictureDevice();
    void chooseAndClose();
    void switchDevice(const std::string& hostName);
    void setHandCursor(QWidget* w, bool hand);

    SessionState& session_;
    Lab& lab_;
    std::vector<ImageRecord> imageRecords_;   // the images placed, element 0 first
    std::string selectedDevice_;
    int pictureLeft_ = 120, pictureTop_ = 240;   // twips inside the frame
    bool switchedDevice_ = false;
};

// The control member loadexhibit: shows the window modally, then writes the
// chosen device's prompt line into the console.
void loadexhibit(ConsoleModel& console);

// What the window's choice leaves for the console: the prompt line it writes
// when the window closes (the chosen device's start prompt, or the console's
// own waiting prompt when nothing was chosen).
void setDiagramPrompt(SessionState& s, bool switchedDevice);
// What the console does once the window has closed: a chosen device drops the
// telnet hops and takes that device's enable password, then the prompt line.
void afterDiagramClosed(ConsoleModel& console, bool switchedDevice);

} // namespace kestrun
