// Late-bound calls and the class records of the registry.
#include "dispatch/ClassRegistry.h"
#include "dispatch/Dispatch.h"
#include "registry/Registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <stdexcept>

namespace platform::dispatch {
namespace {

// A small object: Twice(n by value) returns 2n, Bump(text by reference)
// appends "!" to its argument, Fail throws, Name is a read/write property.
class Sample : public Dispatch {
public:
    // Each entry lists id, name, kind, parameters, whether there is a result, and the code to run.
    // The two property entries capture `this`, so the table belongs to the object that built it.
    Sample()
    {
        // Overwrites its own argument after computing the result, so a test can tell whether a
        // by-value change leaks back to the caller.
        type_.add({1, "Twice", MemberKind::Method, {{"n", false}}, true,
                   [](Args& a) { Variant r(a[0].toInt() * 2); a[0] = Variant("changed"); return r; }});
        // Returns a value although the entry declares no result, which lets a test see that the
        // dispatcher drops it.
        type_.add({2, "Bump", MemberKind::Method, {{"text", true}}, false,
                   [](Args& a) { a[0] = Variant(a[0].toString() + "!"); return Variant("ignored"); }});
        type_.add({3, "Fail", MemberKind::Method, {}, false,
                   [](Args&) -> Variant { throw std::runtime_error("disk on fire"); }});
        // Get and put share id 4, so only the kind tells them apart.
        type_.add({4, "Name", MemberKind::PropertyGet, {}, true, [this](Args&) { return Variant(name_); }});
        type_.add({4, "Name", MemberKind::PropertyPut, {{"v", false}}, false,
                   [this](Args& a) { name_ = a[0].toString(); return Variant(); }});
    }
    const TypeInfo& typeInfo() const override { return type_; }

private:
    TypeInfo type_{"_Sample"};
    std::string name_;
};

TEST(Dispatch, CallsByNameAndIdAlike)
{
    Sample s;
    Args byName{Variant(21)};
    // The lower-case name has to find "Twice", as names are matched without regard to case.
    auto r = s.call("twice", byName);
    ASSERT_TRUE(r.ok()) << r.description;
    EXPECT_EQ(r.value.toInt(), 42);
    // The argument is text here: "4" is read as the number 4 and doubled to 8.
    Args byId{Variant("4")};
    r = s.invoke(1, MemberKind::Method, byId);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value.toInt(), 8);
    // A by-value argument is never written back.
    EXPECT_EQ(byName[0].toInt(), 21);
    // Twice set its slot to "changed", but in the dispatcher's working copy, so the caller still
    // holds "4".
    EXPECT_EQ(byId[0].toString(), "4");
}

TEST(Dispatch, ByReferenceArgumentsAreInOut)
{
    Sample s;
    Args a{Variant("go")};
    auto r = s.call("Bump", a);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(a[0].toString(), "go!");
    EXPECT_TRUE(r.value.isEmpty());   // a method without a result returns nothing
}

TEST(Dispatch, PropertiesShareOneIdForGetAndPut)
{
    Sample s;
    // The name starts empty, so the getter returns an empty text before the first put.
    EXPECT_EQ(s.get("Name").value.toString(), "");
    EXPECT_TRUE(s.put("Name", Variant("R1")).ok());
    EXPECT_EQ(s.get("NAME").value.toString(), "R1");
    Args none;
    EXPECT_EQ(s.invoke(4, MemberKind::PropertyGet, none).value.toString(), "R1");
}

TEST(Dispatch, FailuresComeBackAsResults)
{
    // One object serves all the cases; each call runs while the table below is being filled, and
    // the loop then only compares the stored results.
    Sample s;
    const struct {
        const char* what;
        InvokeResult result;
        std::uint32_t code;
    } cases[] = {
        {"exception", s.call("Fail"), DispException},
        {"unknown name", s.call("Nope"), DispUnknownName},
        {"unknown id", [&] { Args a; return s.invoke(99, MemberKind::Method, a); }(), DispMemberNotFound},
        {"property as method", s.call("Name"), DispMemberNotFound},
        {"too few arguments", s.call("Twice"), DispBadParamCount},
    };
    // The label in `what` is printed on a mismatch, to show which case failed.
    for (const auto& c : cases) {
        EXPECT_FALSE(c.result.ok()) << c.what;
        EXPECT_EQ(c.result.code, c.code) << c.what;
        EXPECT_FALSE(c.result.description.empty()) << c.what;
    }
    // The text of a thrown std::exception arrives unchanged as the description.
    EXPECT_EQ(s.call("Fail").description, "disk on fire");
}

TEST(VariantConversions, FollowTheScriptingRules)
{
    EXPECT_EQ(Variant(true).toString(), "True");
    EXPECT_EQ(Variant().toString(), "");
    EXPECT_EQ(Variant("12").toInt(), 12);
    EXPECT_EQ(Variant("x").toInt(), 0);
    EXPECT_TRUE(Variant("true").toBool());
    // "0" is neither of the two words, so it is converted to the number 0 and reads as false.
    EXPECT_FALSE(Variant("0").toBool());
    EXPECT_EQ(Variant(2.5).toString(), "2.5");
}

// Gives each test a registry backed by its own temporary file, so records written by one test are
// not seen by another.
class ClassRecords : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The random number in the file name keeps test processes running side by side from
        // sharing a store.
        std::random_device rd;
        path = std::filesystem::temp_directory_path() / ("dispatch-reg-" + std::to_string(rd()) + ".ini");
        registry = std::make_unique<Registry>(path.string());
    }
    // Removing a file that was never written is no error; remove then just returns false.
    void TearDown() override { std::filesystem::remove(path); }
    std::filesystem::path path;
    std::unique_ptr<Registry> registry;
};

TEST_F(ClassRecords, RegisterLookUpAndRemove)
{
    registerClass(*registry, {"Lib.Thing", "{1111}", "/x/libthing.so"});
    auto e = lookupClass(*registry, "Lib.Thing");
    EXPECT_EQ(e.classId, "{1111}");
    EXPECT_EQ(e.libraryPath, "/x/libthing.so");
    // The records survive a re-read of the store.
    Registry again(path.string());
    // The second registry is built from the same path while the first is still open, so the
    // records must already have reached the file.
    EXPECT_EQ(lookupClass(again, "Lib.Thing").libraryPath, "/x/libthing.so");
    unregisterClass(*registry, "Lib.Thing");
    EXPECT_EQ(lookupClass(*registry, "Lib.Thing").classId, "");
    // Only the ProgID was given for removal, so this shows that the class record was found through
    // it and removed as well.
    EXPECT_FALSE(registry->keyExists("Software\\Classes\\CLSID\\{1111}"));
}

TEST_F(ClassRecords, CreationFailuresSayWhy)
{
    std::string error;
    // Stops at the lookup, before any library is loaded.
    EXPECT_EQ(createObject(*registry, "Lib.Missing", &error), nullptr);
    EXPECT_NE(error.find("not registered"), std::string::npos) << error;
    // The records are complete this time, so the lookup succeeds and the load is the step that
    // fails. createControl passes on the message that createObject wrote.
    registerClass(*registry, {"Lib.Gone", "{2222}", (path.parent_path() / "no-such-library.so").string()});
    EXPECT_EQ(createControl(*registry, "Lib.Gone", &error), nullptr);
    EXPECT_NE(error.find("cannot be loaded"), std::string::npos) << error;
    // registerServer reports through its return value, where an empty text would mean success.
    EXPECT_NE(registerServer("/nonexistent/lib.so", *registry), "");
}

} // namespace
} // namespace platform::dispatch
