#pragma once
// Fixture of the show tests: the default lab on a private copy of the built
// simulator database, the show handlers installed, lines typed through the
// real command tree, and a scratch application folder for template files.
#include "LabAccess.h"
#include "../InstallShow.h"
#include "../RunningConfig.h"
#include "../ShowSupport.h"
#include "Engine.h"
#include "Interpreter.h"
#include "LabData.h"
#include "Lab.h"
#include "SessionState.h"
#include "StoredText.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace kestrun {
void installInterpreter(Engine& engine);
void installConfig(Engine& engine);
}

namespace kestrun::show {

// The tests' console session and lab in one object, so a test hands it to
// whichever of the two a function takes.
struct EngineState : Lab, SessionState {};

inline EngineState& state()
{
    static EngineState st;
    return st;
}

class ShowEngine : public ::testing::Test {
protected:
    // The engine the lab runs on: the interpreter and the shows (a test adds more).
    std::shared_ptr<Engine> engine_ = std::make_shared<Engine>();
    Engine& engine() { return *engine_; }

    void SetUp() override
    {
        installInterpreter(engine());
        kestrun::installShow(engine());
        state().engine = engine_;
        initializeEngine(state(), state(), QUILLOR_APP_DIR);
        state().appPath = QUILLOR_APP_DIR;
        useDevice("R1", DeviceKind::Router);
    }

    void TearDown() override
    {
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }

    static void useDevice(const std::string& name, std::optional<DeviceKind> kind)
    {
        auto& s = state();
        s.deviceName = s.hostName = name;
        s.deviceKind = kind;
        s.mode = Mode::Privileged;
    }

    static Outcome type(const std::string& line)
    {
        state().typedLine = line;
        return execCmd(state(), state());
    }

    static std::string variableText(const std::string& name)
    {
        return shownVariable(state(), name, state().deviceName);
    }

    static void exec(const std::string& sql, const platform::db::Params& params = {}) { testDatabase(state()).execute(sql, params); }

    // Sets columns of a device's interface row in one protocol's tables.
    static void updateInterface(const std::string& interfaceTable, const std::string& deviceTable,
                                const std::string& device, const std::string& name, const std::string& assignments,
                                const platform::db::Params& values = {})
    {
        platform::db::Params params = values;
        params.push_back(name);
        params.push_back(device);
        exec("UPDATE " + platform::db::quoteIdentifier(interfaceTable) + " SET " + assignments
                 + " WHERE int_name = ? AND ref = (SELECT dev_no FROM " + platform::db::quoteIdentifier(deviceTable)
                 + " WHERE dev_name = ?)",
             params);
    }

    // The routes of "show ip route": the text after the legend and the gateway line.
    static std::string routesOf(const std::string& text)
    {
        const std::size_t at = text.find(" \r\n", text.find("Gateway of last resort"));
        return at == std::string::npos ? text : text.substr(at + 3);
    }

    static void setInterface(const std::string& device, const std::string& name, const std::optional<std::string>& ip,
                             const std::optional<std::string>& mask)
    {
        exec("UPDATE int_det SET ip_address = ?, mask_address = ? WHERE int_name = ? AND ref = "
             "(SELECT [index] FROM int_device WHERE dev_name = ?)",
             {storedValue(ip), storedValue(mask), name, device});
    }

    // A template file of our own in a scratch application folder.
    void useTemplates(const std::string& text)
    {
        folder = std::filesystem::temp_directory_path() / ("show_templates_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "showcommands.txt", std::ios::binary) << text;
        state().appPath = folder.string();
    }

    std::filesystem::path folder;
};

// The shows over an engine that also takes configuration lines, for tests
// that type a configuration and read what the device then lists.
class ConfiguredShowEngine : public ShowEngine {
protected:
    void SetUp() override
    {
        installConfig(engine());
        ShowEngine::SetUp();
    }

    // A fresh default lab, as the engine starts.
    static void freshLab()
    {
        initializeEngine(state(), state(), QUILLOR_APP_DIR);
        state().appPath = QUILLOR_APP_DIR;
    }

    // The device erased and restarted (its configuration gone, a switch's
    // VLAN database kept), then the listing typed onto it: the lines refused.
    static std::vector<std::string> retype(const std::string& device, const std::string& listing)
    {
        eraseSavedRecord(state(), device);
        EXPECT_EQ(reloadDevice(state(), device), std::nullopt);
        return typeConfiguration(state(), device, listing);
    }

    // Types the lines into the device from the global configuration mode;
    // each line refused fails the test.
    static void configure(const std::string& device, const std::string& lines)
    {
        const auto refused = typeConfiguration(state(), device, "!\r\n" + lines);
        for (const auto& line : refused) ADD_FAILURE() << device << " refused: " << line;
    }
};

} // namespace kestrun::show
