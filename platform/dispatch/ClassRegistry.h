#pragma once
// Creatable classes of control libraries, recorded in the per-user registry:
//   Software\Classes\<ProgID>                CLSID = {class id}
//   Software\Classes\CLSID\{class id}        ProgID, InprocServer32 = library path
// A library registers itself through its exported entry point
//   extern "C" int DllRegisterServer(platform::Registry* registry)
// and creates its objects through
//   extern "C" platform::dispatch::Dispatch* DllCreateInstance(const char* classId)
// A host creates an object by ProgID: the library named in the registry is
// loaded, asked for the object, and stays loaded while the object lives.
#include "Dispatch.h"

#include <memory>
#include <string>

namespace platform {
class Registry;
}

namespace platform::dispatch {

struct ClassEntry {
    std::string progId;
    std::string classId;       // "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}"
    std::string libraryPath;
};

// Writes / removes a class's records.
void registerClass(Registry& registry, const ClassEntry& entry);
void unregisterClass(Registry& registry, const std::string& progId);
// The recorded class of a ProgID; the class id is empty when none is recorded.
ClassEntry lookupClass(Registry& registry, const std::string& progId);

// Loads a library and runs its DllRegisterServer with the given registry.
// Returns an empty string on success, else why it failed.
std::string registerServer(const std::string& libraryPath, Registry& registry);
std::string unregisterServer(const std::string& libraryPath, Registry& registry);
// Registers the library when `progId` is not recorded, or recorded with
// another library file (as an installer does once); "" on success.
std::string ensureRegistered(const std::string& progId, const std::string& libraryPath, Registry& registry);

// Creates an object of a registered class. On failure returns null and, when
// `error` is given, says why (class not registered, library not loadable,
// entry point missing, class unknown to the library).
std::shared_ptr<Dispatch> createObject(Registry& registry, const std::string& progId, std::string* error = nullptr);
// The same for a control, which also hands out its widget.
std::shared_ptr<Control> createControl(Registry& registry, const std::string& progId, std::string* error = nullptr);

// Signatures of a library's entry points.
using RegisterServerFn = int (*)(Registry* registry);
using CreateInstanceFn = Dispatch* (*)(const char* classId);

} // namespace platform::dispatch
