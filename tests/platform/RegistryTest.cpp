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
