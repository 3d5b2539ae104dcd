#pragma once
// The network diagram window: the lab picture with a clickable image over each
// device, the network description, the device list with the chosen device's
// configuration details, and the choice of the device the console works on.
// Its logic (records, details, device switch) is in NetDiagram.h.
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

class frmnetdgm1 : public platform::ui::AppWindow {
    Q_OBJECT
public:
    // The window shows the lab's network and switches the session's device.
    frmnetdgm1(SessionState& session, Lab& lab, QWidget* parent = nullptr);

    void onLoad() override;
    void onQueryUnload(int& cancel, int unloadMode) override;

    // Event procedures.
    void Combo1_DropDown();
    void Combo1_Click();
    void Command1_Click();
    void Command2_Click();
    void Image1_Click(int Index);
    void picnetdgm_MouseDown(double X, double Y);   // twips
    void hscrnetdgm_Change();
    void vscrnetdgm_Change();

    // True once a choice has made a device current (not after "Close", nor
    // after "Select && Exit" with an empty list text).
    bool switchedDevice() const { return switchedDevice_; }

    // Controls.
    QLabel* Picture1 = nullptr;
    QLabel* Picture2 = nullptr;
    QLabel* Label5 = nullptr;
    QPlainTextEdit* txtNetDesc = nullptr;
    QFrame* framnetdgm = nullptr;
    ClickLabel* picnetdgm = nullptr;
    std::vector<ClickLabel*> Image1;
    QScrollBar* hscrnetdgm = nullptr;
    QScrollBar* vscrnetdgm = nullptr;
    QLabel* Label1 = nullptr;
    DropDownCombo* Combo1 = nullptr;
    QPushButton* Command1 = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* Command2 = nullptr;

private:
    void placeImages();
    void fillDeviceList();
    void selectHostname(const std::string& name);
    void selectPictureDevice();
    void chooseAndClose();
    void switchDevice(const std::string& hostName);
    void setHandCursor(QWidget* w, bool hand);

    SessionState& session_;
    Lab& lab_;
    std::string imageRecordFile_;
    std::string selectedDevice_;
    int picLeft_ = 120, picTop_ = 240;   // twips inside the frame
    bool switchedDevice_ = false;
};

// The control member loadexhibit: shows the window modally, then writes the
// chosen device's prompt line into the console.
void loadexhibit(ConsoleModel& console);

} // namespace kestrun
