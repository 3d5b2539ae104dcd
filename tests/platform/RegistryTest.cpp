#include "registry/Registry.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(Registry, ValuesPersistAcrossInstancesAndKeysIgnoreCase)
{
    auto file = fs::temp_directory_path() / ("reg-" + std::to_string(::getpid()) + ".ini");
    fs::remove(file);
    {
        platform::Registry r(file.string());
        r.setValue("Software\\ODBC\\ODBC.INI\\tvoq", "DBQ", "/opt/app/Tarvex-Prelo.mdb");
        r.setValue("Software\\ODBC\\ODBC.INI\\tvoq", "Description", "line1\nline2 \\ end");
    }
    platform::Registry again(file.string());
    EXPECT_EQ(again.value("software\\odbc\\odbc.ini\\TVOQ", "dbq").value_or(""), "/opt/app/Tarvex-Prelo.mdb");
    EXPECT_EQ(again.value("Software/ODBC/ODBC.INI/tvoq", "Description").value_or(""), "line1\nline2 \\ end");
    EXPECT_FALSE(again.value("Software\\ODBC\\ODBC.INI\\tvoq", "Missing").has_value());
    EXPECT_EQ(again.valueOr("Nothing", "x", "fallback"), "fallback");
    again.removeKey("Software\\ODBC\\ODBC.INI\\tvoq");
    EXPECT_FALSE(platform::Registry(file.string()).keyExists("Software\\ODBC\\ODBC.INI\\tvoq"));
    fs::remove(file);
}

// The settings are written as a new file under a name of this process and
// renamed over the old one: something left at a fixed temporary name (a
// folder, another program's half-written file) neither stops the write nor
// is taken over.
TEST(Registry, SavingDoesNotDependOnAFixedTemporaryName)
{
    const auto folder = fs::temp_directory_path() / ("reg-tmp-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "registry.ini.tmp");
    const auto file = folder / "registry.ini";
    platform::Registry(file.string()).setValue("Software\\Prelavorium\\Feedback", "Url", "http://example.invalid/");
    EXPECT_EQ(platform::Registry(file.string()).value("Software\\Prelavorium\\Feedback", "Url").value_or(""),
              "http://example.invalid/");
    EXPECT_TRUE(fs::is_directory(folder / "registry.ini.tmp"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
    fs::remove_all(folder);
}
