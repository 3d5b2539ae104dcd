// Entry points of the library: self-registration of its one class into the
// per-user registry, and creation of a control by class id.
#include "dispatch/ClassRegistry.h"
#include "UserControlSim.h"
#include "registry/Registry.h"

#include <dlfcn.h>

#include <string>

namespace {

// The path of this library file, as the loader found it.
std::string libraryPath()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&libraryPath), &info) && info.dli_fname) return info.dli_fname;
    return {};
}

platform::Registry& chosen(platform::Registry* registry)
{
    return registry ? *registry : platform::Registry::instance();
}

} // namespace

#define KESTRUN_EXPORT extern "C" __attribute__((visibility("default")))

// Records the class UserControlSim under its class id and ProgID with this
// library as its server, and the type library's identifiers.
KESTRUN_EXPORT int DllRegisterServer(platform::Registry* registry)
{
    try {
        auto& reg = chosen(registry);
        std::string path = libraryPath();
        if (path.empty()) return 1;
        platform::dispatch::registerClass(reg, {kestrun::kProgId, kestrun::kClassId, path});
        reg.setValue(std::string("Software\\Classes\\TypeLib\\") + kestrun::kLibraryId + "\\1.0", "",
                     "Usercontrolforsimulator");
        reg.setValue(std::string("Software\\Classes\\TypeLib\\") + kestrun::kLibraryId + "\\1.0", "Path", path);
        reg.setValue(std::string("Software\\Classes\\Interface\\") + kestrun::kInterfaceId, "", "_UserControlSim");
        reg.setValue(std::string("Software\\Classes\\Interface\\") + kestrun::kEventInterfaceId, "", "__UserControlSim");
        return 0;
    } catch (...) {
        return 2;
    }
}

KESTRUN_EXPORT int DllUnregisterServer(platform::Registry* registry)
{
    try {
        auto& reg = chosen(registry);
        platform::dispatch::unregisterClass(reg, kestrun::kProgId);
        reg.removeKey(std::string("Software\\Classes\\TypeLib\\") + kestrun::kLibraryId + "\\1.0");
        reg.removeKey(std::string("Software\\Classes\\Interface\\") + kestrun::kInterfaceId);
        reg.removeKey(std::string("Software\\Classes\\Interface\\") + kestrun::kEventInterfaceId);
        return 0;
    } catch (...) {
        return 2;
    }
}

// A new control of the class with the given id; null for any other id.
KESTRUN_EXPORT platform::dispatch::Dispatch* DllCreateInstance(const char* classId)
{
    if (!classId || std::string(classId) != kestrun::kClassId) return nullptr;
    try {
        return new kestrun::UserControlSim();
    } catch (...) {
        return nullptr;
    }
}

// Objects of this library may be alive at any time; the host never unloads it.
KESTRUN_EXPORT int DllCanUnloadNow() { return 1; }
