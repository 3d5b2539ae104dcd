#pragma once
// Common set-up of the start-up window tests: a Qt application under the
// offscreen platform, scripted message boxes, recorded program starts, the
// start-up windows registered over a context of the test's own, stand-ins for
// the windows of other parts, and a fresh bank in that context.
#include "startup/Program.h"
#include "startup/RegisterStartupWindows.h"

#include "startup/testing/ContextFixture.h"
#include "ui/AppWindow.h"
#include "ui/MessageBox.h"
#include "ui/Shell.h"

#include <QLabel>

#include <QApplication>
#include <gtest/gtest.h>

#include <memory>
using namespace quillor::startup;

// A window of another part of the program, standing in under its name.
class StandInWindow : public platform::ui::AppWindow {
public:
    explicit StandInWindow(const QString& name) : AppWindow(name) {}
    void onLoad() override { ++loads; }
    static inline int loads = 0;
};

class StartupWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        platform::ui::MessageBoxScript::enable();
        platform::ui::ShellRecord::enable();
    }
    void SetUp() override
    {
        fx = std::make_unique<quillor::startup::testing::ContextFixture>();
        registerStartupWindows(fx->context);
        platform::ui::MessageBoxScript::clear();
        platform::ui::ShellRecord::started().clear();
        platform::ui::ShellRecord::keys().clear();
        fx->context.programEnd.hook = [](int) {};
        StandInWindow::loads = 0;
        for (const char* name : {"frmExam", "frmResBrief"})
            platform::ui::windows().registerWindow(QLatin1String(name), [name] { return new StandInWindow(QLatin1String(name)); });
    }
    void TearDown() override
    {
        platform::ui::windows().unloadAll();
        QApplication::processEvents();
        fx.reset();
    }
    // The prompts of the boxes shown so far.
    static std::vector<QString> prompts()
    {
        std::vector<QString> out;
        for (const auto& b : platform::ui::MessageBoxScript::shown()) out.push_back(b.prompt);
        return out;
    }
    static const platform::ui::ShownBox& lastBox() { return platform::ui::MessageBoxScript::shown().back(); }
    int count(const char* sql) { return static_cast<int>(fx->db().scalar(sql).toInt()); }

    AppState& session() { return fx->context.session; }

    std::unique_ptr<quillor::startup::testing::ContextFixture> fx;
};
