#pragma once
// Common set-up of the start-up window tests: a Qt application under the
// offscreen platform, scripted message boxes, recorded program starts, the
// start-up windows registered, stand-ins for the windows of other parts, and a
// fresh bank as the program's connection.
#include "startup/Module1.h"
#include "startup/Register.h"

#include "bank/testing/BankFixture.h"
#include "ui/Form.h"
#include "ui/MsgBox.h"
#include "ui/Shell.h"

#include <QLabel>

#include <QApplication>
#include <gtest/gtest.h>

#include <memory>

// A window of another part of the program, standing in under its name.
class StandInForm : public platform::ui::Form {
public:
    explicit StandInForm(const QString& name) : Form(name) {}
    void Form_Load() override { ++loads; }
    static inline int loads = 0;
};

class StartupWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        platform::ui::MsgBoxScript::enable();
        platform::ui::ShellRecord::enable();
        registerStartupForms();
    }
    void SetUp() override
    {
        fx = std::make_unique<bank::testing::BankFixture>();
        module1().reset();
        platform::ui::MsgBoxScript::clear();
        platform::ui::ShellRecord::started().clear();
        platform::ui::ShellRecord::keys().clear();
        Module1_SetExitHook([](int) {});
        StandInForm::loads = 0;
        for (const char* name : {"frmExam", "frmResBrief"})
            platform::ui::forms().registerForm(QLatin1String(name), [name] { return new StandInForm(QLatin1String(name)); });
    }
    void TearDown() override
    {
        platform::ui::forms().unloadAll();
        QApplication::processEvents();
        fx.reset();
    }
    // The prompts of the boxes shown so far.
    static std::vector<QString> prompts()
    {
        std::vector<QString> out;
        for (const auto& b : platform::ui::MsgBoxScript::shown()) out.push_back(b.prompt);
        return out;
    }
    static const platform::ui::ShownBox& lastBox() { return platform::ui::MsgBoxScript::shown().back(); }
    int count(const char* sql) { return static_cast<int>(fx->db().scalar(sql).toInt()); }

    std::unique_ptr<bank::testing::BankFixture> fx;
};
