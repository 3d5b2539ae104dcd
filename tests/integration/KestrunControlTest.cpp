// The exam windows' simulator control made from libkestrun by class name,
// through the per-user registry, exactly as the program does at start-up.
#include "examwindow/KestrunControl.h"
#include "registry/Registry.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace quillor::examwindow;

namespace {
class KestrunControlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
    }
    void SetUp() override
    {
        registryFile_ = fs::temp_directory_path() / ("kestrun-reg-" + std::to_string(::getpid()) + ".ini");
        fs::remove(registryFile_);
        platform::Registry::instance().reopen(registryFile_.string());
    }
    void TearDown() override { fs::remove(registryFile_); }
    fs::path registryFile_;
    quillor::bank::Connection noBank_;
    quillor::startup::ExamContext context_{noBank_, platform::Registry::instance()};
};
} // namespace

TEST_F(KestrunControlTest, WindowsGetARealControlThatLoadsTheDefaultLabAndSampleLabs)
{
    ASSERT_EQ(installKestrunControl(QUILLOR_APP_DIR, context_), "");
    EXPECT_TRUE(platform::Registry::instance().keyExists("Software\\Classes\\Kestrun.UserControlSim"));

    auto control = context_.makeSimControl();
    EXPECT_EQ(dynamic_cast<quillor::startup::NullSimControl*>(control.get()), nullptr);
    control->setAppFolder(QUILLOR_APP_DIR);
    EXPECT_NO_THROW(control->initialize());
    QWidget* w = control->widget();
    ASSERT_NE(w, nullptr);
    EXPECT_NO_THROW(control->loadLabFile("lab-ospf.con"));
    EXPECT_NO_THROW(control->clearConsole());
    // A lab name that climbs out of the lab folder is refused, and the refusal
    // reaches the window as a failed call.
    EXPECT_THROW(control->loadLabFile("../commandsbackup.mdb"), std::runtime_error);

    // Two windows hold two controls at once.
    auto second = context_.makeSimControl();
    second->setAppFolder(QUILLOR_APP_DIR);
    EXPECT_NO_THROW(second->initialize());
}

TEST_F(KestrunControlTest, MissingLibraryIsReportedWhenTheControlIsUsed)
{
    auto folder = fs::temp_directory_path() / ("no-kestrun-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    EXPECT_NE(installKestrunControl(folder.string(), context_), "");
    auto control = context_.makeSimControl();
    EXPECT_THROW(control->initialize(), std::runtime_error);
    fs::remove_all(folder);
}
