#pragma once
// The program as it starts: every window registered by name, message boxes
// scripted, the countdown fired by hand, and a fresh copy of the sample bank
// with the simulator database, the pictures and the labs beside it in a temporary
// application folder, the control installed and startUp run.
#include "startup/testing/ContextFixture.h"
#include "examwindow/KestrunControl.h"
#include "examwindow/RegisterExamWindow.h"
#include "grading/RegisterGradingWindows.h"
#include "startup/Program.h"
#include "startup/RegisterStartupWindows.h"

#include "ui/AppWindow.h"
#include "ui/MessageBox.h"
#include "ui/WindowTimer.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

class ProgramFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        platform::ui::MessageBoxScript::enable();
        platform::ui::WindowTimer::setManual(true);
    }

    void SetUp() override
    {
        namespace fs = std::filesystem;
        fx = std::make_unique<quillor::startup::testing::ContextFixture>();
        quillor::startup::registerStartupWindows(fx->context);
        quillor::examwindow::registerExamWindow(fx->context);
        quillor::grading::registerGradingWindows(fx->context);
        // The simulator database and the pictures lie beside the bank in the
        // application folder: the banner and icon, the question pictures, the
        // hotspot marker and the tree's node pictures.
        for (const char* file : {"commandsbackup.mdb", "showcommands.txt", "banner.png", "banner@2x.png", "quillor.png", "quillor@2x.png",
                                 "Imageicon.jpg", "TreeTop.jpg", "TreeNode.jpg", "TreeAnswer.jpg"})
            fs::copy_file(fs::path(QUILLOR_APP_DIR) / file, fx->folder() / file);
        fs::copy(fs::path(QUILLOR_APP_DIR) / "pictures", fx->folder() / "pictures", fs::copy_options::recursive);
        // So do the labs that simlets load.
        fs::copy(fs::path(QUILLOR_APP_DIR) / "userconf_files", fx->folder() / "userconf_files",
                 fs::copy_options::recursive);
        // As the program does at start-up (the settings store is the fixture's).
        ASSERT_EQ(quillor::examwindow::installKestrunControl(QUILLOR_APP_DIR, fx->context), "");
        platform::ui::MessageBoxScript::clear();
        platform::ui::AppWindow::setModalHook({});
        fx->context.programEnd.hook = [](int) {};
        ASSERT_TRUE(quillor::startup::startUp(fx->context));
    }

    void TearDown() override
    {
        platform::ui::AppWindow::setModalHook({});
        platform::ui::windows().unloadAll();
        QApplication::processEvents();
        fx.reset();
    }

public:
    quillor::startup::AppState& session() { return fx->context.session; }

protected:
    std::unique_ptr<quillor::startup::testing::ContextFixture> fx;
};
