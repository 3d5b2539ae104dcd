// Every lab the simulator ships, and the default lab, has its diagram: the
// picture exists and the window shows it, the frame holds it or scrolls to it,
// every device has one clickable image that lies on the picture and chooses
// that device, and every device's hit box lies on the picture and finds it.
#include "LabAccess.h"
#include "ConsoleModel.h"
#include "LabData.h"
#include "NetDiagram.h"
#include "NetworkDiagramWindow.h"
#include "text/Text.h"
#include "ui/MessageBox.h"
#include "ui/Units.h"
#include "WholeEngine.h"

#include <QCoreApplication>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QPixmap>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <set>

namespace kestrun {
namespace {

namespace fs = std::filesystem;
using platform::ui::pxToTwips;

// The shipped lab files, and "" for the default lab.
std::vector<std::string> everyLab()
{
    std::vector<std::string> labs{""};
    for (const auto& e : fs::directory_iterator(fs::path(QUILLOR_APP_DIR) / "userconf_files"))
        if (e.path().extension() == ".con" || e.path().extension() == ".exp") labs.push_back(e.path().filename().string());
    std::sort(labs.begin(), labs.end());
    return labs;
}

struct OpenLab {
    ControlInstance inst;
    SessionState& session() { return inst.session; }
    Lab& lab() { return *inst.lab; }

    explicit OpenLab(const std::string& file)
    {
        inst.lab = std::make_shared<Lab>();
        lab().appPath = QUILLOR_APP_DIR;
        initializeEngine(session(), lab(), QUILLOR_APP_DIR);
        if (file.ends_with(".con")) loadConLab(session(), lab(), QUILLOR_APP_DIR, file);
        if (file.ends_with(".exp")) loadExpLab(session(), lab(), QUILLOR_APP_DIR, file);
    }
};

std::string lowered(const std::string& s) { return platform::text::lower(s); }

TEST(LabDiagrams, EveryLabShowsItsPictureWithAClickableImageOverEachDevice)
{
    platform::ui::MessageBoxScript::enable();
    const auto labs = everyLab();
    ASSERT_GE(labs.size(), 9u) << "the default lab and the eight shipped labs";
    for (const auto& file : labs) {
        SCOPED_TRACE(file.empty() ? std::string("default lab") : file);
        OpenLab open(file);
        const QPixmap picture(QString::fromStdString(open.lab().picturePath));
        ASSERT_FALSE(picture.isNull()) << open.lab().picturePath;

        // The window shows the picture; what the frame cannot hold it scrolls to.
        auto* window = new NetworkDiagramWindow(open.session(), open.lab());
        window->onLoad();
        ASSERT_FALSE(window->picture->pixmap().isNull());
        EXPECT_EQ(window->picture->size(), picture.size());
        const QRect frame = window->diagramFrame->rect();
        const QRect shown = window->picture->geometry();
        EXPECT_TRUE(shown.bottom() < frame.bottom() || window->verticalScroll->isVisibleTo(window));
        EXPECT_TRUE(shown.right() < frame.right() || window->horizontalScroll->isVisibleTo(window));
        delete window;

        // One image record per device, each lying on the picture.
        std::set<std::string> devices;
        for (const auto& [column, host] : hostnameColumns(open.lab())) devices.insert(lowered(column));
        const DiagramImages images = diagramImages(open.lab(), open.lab().imageRecordFile);
        ASSERT_FALSE(images.problem) << *images.problem;
        const auto& records = images.records;
        std::set<std::string> imaged;
        const QRect onPicture(0, 0, pxToTwips(picture.width()), pxToTwips(picture.height()));
        for (const auto& r : records) {
            imaged.insert(lowered(r.name));
            EXPECT_TRUE(onPicture.contains(QRect(r.left, r.top, r.width, r.height))) << r.name;
        }
        EXPECT_EQ(imaged, devices);

        // Each device's hit box lies on the picture and finds that device.
        auto hitBoxes = testDatabase(open.lab()).query("SELECT dev_name, xpos, ypos FROM devicenames ORDER BY rowid");
        std::set<std::string> boxed;
        for (; !hitBoxes.eof(); hitBoxes.moveNext()) {
            const std::string name = hitBoxes.text(0);
            const int x = static_cast<int>(hitBoxes.integer(1)), y = static_cast<int>(hitBoxes.integer(2));
            boxed.insert(lowered(name));
            EXPECT_TRUE(onPicture.contains(QRect(x, y, 30, 30))) << name;
            EXPECT_TRUE(platform::text::iequals(pictureDeviceAt(open.lab(), x + 15, y + 15), name)) << name;
        }
        EXPECT_EQ(boxed, devices);

        // A click on each image chooses its device.
        for (std::size_t n = 0; n < records.size(); ++n) {
            auto* w = new NetworkDiagramWindow(open.session(), open.lab());
            w->onLoad();
            ASSERT_GT(w->deviceImages.size(), n);
            EXPECT_TRUE(w->deviceImages[n]->isVisibleTo(w)) << records[n].name;
            w->chooseImageDevice(static_cast<int>(n));
            EXPECT_TRUE(w->isUnloaded()) << records[n].name;
            EXPECT_TRUE(platform::text::iequals(open.session().deviceName, records[n].name)) << records[n].name;
        }
    }
}

// The window opens centred on the screen, its captions whole and clear of the
// controls beside them, and its two banners drawn.
TEST(LabDiagrams, WindowOpensCentredWithWholeCaptionsAndBanners)
{
    platform::ui::MessageBoxScript::enable();
    OpenLab open("");
    auto* w = new NetworkDiagramWindow(open.session(), open.lab());
    w->onLoad();
    w->show();
    QCoreApplication::processEvents();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE((w->frameGeometry().center() - screen.center()).manhattanLength(), 2)
        << w->frameGeometry().x() << "," << w->frameGeometry().y();
    for (QLabel* label : {w->descriptionCaption, w->deviceListCaption, w->detailsCaption})
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << label->text().toStdString();
    EXPECT_LE(w->descriptionCaption->geometry().right(), w->description->x());
    EXPECT_LE(w->deviceListCaption->geometry().right(), w->deviceList->x());
    const std::vector<QWidget*> controls{w->description, w->deviceList, w->selectButton,
                                         w->details,     w->closeButton, w->diagramFrame};
    for (QWidget* control : controls)
        EXPECT_TRUE(w->rect().contains(control->geometry())) << control->objectName().toStdString();
    EXPECT_FALSE(w->leftBanner->pixmap().isNull());
    EXPECT_FALSE(w->rightBanner->pixmap().isNull());
    w->unload();
}

// A damaged image record file, on a lab loaded as the program loads it and a
// diagram opened as its control member opens it: the window says which file
// and line, places no image (a click on one would choose another device or
// none), and keeps the rest: the picture, the device list and the choice of a
// device. The intact file places its images without a word.
TEST(LabDiagrams, ADamagedRecordFileIsNamedAndPlacesNoImage)
{
    platform::ui::MessageBoxScript::enable();
    // The file the diagram reads: a record line damaged, the file removed, or
    // a folder in its place.
    enum class Damage { Line, Missing, Folder };
    struct Case {
        const char* lab;      // "" for the default lab
        Damage damage;
        const char* record;   // the record line damaged, in the file the diagram reads
        const char* into;
        const char* host;     // a device chosen in the list afterwards
    };
    const Case cases[] = {
        {"", Damage::Line, "Top1:", "Top1:abc", "R2"},
        {"lab-stp.exp", Damage::Line, "Image Name2:SW3", "Image Name2:R9", "SW3"},
        {"lab-vlan.con", Damage::Line, "Width0:960", "Width0:-960", "SW1"},
        {"", Damage::Missing, "", "", "R3"},
        {"", Damage::Folder, "", "", "SW1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.lab ? c.lab : "default lab");
        const fs::path app = fs::temp_directory_path() / ("kestrun-diagram-" + std::to_string(std::random_device{}()));
        fs::create_directories(app / "userconf_files");
        for (const char* file : {"commandsbackup.mdb", "showcommands.txt"}) fs::copy_file(fs::path(QUILLOR_APP_DIR) / file, app / file);
        for (const auto& e : fs::directory_iterator(fs::path(QUILLOR_APP_DIR) / "userconf_files"))
            fs::copy_file(e.path(), app / "userconf_files" / e.path().filename());
        {
            ControlInstance inst;
            inst.lab = std::make_shared<Lab>();
            inst.lab->engine = wholeEngine();
            installConsoleHooks(*inst.lab->engine);
            inst.appFolder = app.string();
            inst.lab->appPath = app.string();
            initializeEngine(inst.session, *inst.lab, app.string());
            const std::string lab = c.lab;
            if (lab.ends_with(".exp")) loadExpLab(inst.session, *inst.lab, app.string(), lab);
            if (lab.ends_with(".con")) loadConLab(inst.session, *inst.lab, app.string(), lab);
            const std::string file = inst.lab->imageRecordFile;
            ConsoleModel& console = consoleOf(inst);

            // What the window shows, and the device it chooses.
            struct Shown {
                int images = 0;
                bool picture = false;
                int devices = 0;
            } shown;
            const auto open = [&](const std::string& pick) {
                platform::ui::MessageBoxScript::clear();
                platform::ui::AppWindow::setModalHook([&](platform::ui::AppWindow* f) {
                    auto* w = qobject_cast<NetworkDiagramWindow*>(f);
                    ASSERT_NE(w, nullptr);
                    shown = {};
                    for (ClickLabel* image : w->deviceImages) shown.images += image->isVisibleTo(w) ? 1 : 0;
                    shown.picture = !w->picture->pixmap().isNull();
                    w->fillDeviceList();
                    shown.devices = w->deviceList->count();
                    w->deviceList->setEditText(QString::fromStdString(pick));
                    w->selectAndExit();
                });
                engineOf(*inst.lab).hooks.loadexhibit(inst);
                platform::ui::AppWindow::setModalHook(nullptr);
            };
            const auto hosts = hostnameColumns(*inst.lab);
            const int devices = static_cast<int>(hosts.size());
            open(hosts.front().second);
            ASSERT_NE(hosts.front().second, c.host);
            EXPECT_TRUE(platform::ui::MessageBoxScript::shown().empty());
            EXPECT_EQ(shown.images, devices);

            std::string named = "\"" + file + "\"";
            if (c.damage == Damage::Line) {
                std::ifstream in(file, std::ios::binary);
                std::ostringstream content;
                content << in.rdbuf();
                in.close();
                auto lines = platform::text::lines(content.str());
                const auto at = std::find_if(lines.begin(), lines.end(),
                                             [&](const std::string& l) { return l.rfind(c.record, 0) == 0; });
                ASSERT_NE(at, lines.end()) << c.record;
                *at = c.into;
                named += ", line " + std::to_string(static_cast<std::size_t>(at - lines.begin()) + 1) + ": ";
                std::ofstream out(file, std::ios::binary | std::ios::trunc);
                for (const auto& l : lines) out << l << "\r\n";
                out.close();
            } else {
                ASSERT_TRUE(fs::remove(file));
                if (c.damage == Damage::Folder) fs::create_directory(file);
            }

            open(c.host);
            ASSERT_EQ(platform::ui::MessageBoxScript::shown().size(), 1u);
            const std::string said = platform::ui::MessageBoxScript::lastPrompt().toStdString();
            EXPECT_NE(said.find(named), std::string::npos) << said;
            EXPECT_EQ(shown.images, 0);
            EXPECT_TRUE(shown.picture);
            EXPECT_EQ(shown.devices, devices);
            EXPECT_EQ(inst.session.hostName, c.host);
            EXPECT_TRUE(console.text().ends_with(std::string(c.host) + ">")) << console.text();
        }
        std::error_code ec;
        fs::remove_all(app, ec);
    }
}

} // namespace
} // namespace kestrun
