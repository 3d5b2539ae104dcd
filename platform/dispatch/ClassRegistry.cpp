/*
 * Records which library makes which class, and turns a ProgID into a live object. Lookup goes from
 * the ProgID to the class id and from there to the library path; creation then loads that library
 * and calls its exported factory. Registration loads the library the same way but lets its own
 * entry point write the records. Both routes share one process-wide table of loaded handles.
 */
#include "ClassRegistry.h"

#include "registry/Registry.h"

#include <dlfcn.h>

#include <filesystem>

#include <map>
#include <mutex>

namespace platform::dispatch {

namespace {

std::string progIdKey(const std::string& progId) { return "Software\\Classes\\" + progId; }
std::string classKey(const std::string& classId) { return "Software\\Classes\\CLSID\\" + classId; }

// Libraries stay loaded for the life of the process: widgets and objects that
// a host window still holds run their code.
void* loadLibrary(const std::string& path, std::string& error)
{
    // The table is shared by all threads, and the lock covers lookup and load together, so two
    // callers asking for one path cannot both miss and load it.
    static std::mutex mutex;
    static std::map<std::string, void*> loaded;
    std::lock_guard lock(mutex);
    if (auto it = loaded.find(path); it != loaded.end()) return it->second;
    // RTLD_NOW makes an unresolved function fail here rather than at its first call. RTLD_LOCAL
    // keeps the equally named entry points of different libraries apart.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) {
        // Reading dlerror also clears it, so the message is taken once and kept.
        const char* why = dlerror();
        error = "The library \"" + path + "\" cannot be loaded: " + (why ? why : "unknown reason");
        return nullptr;
    }
    // Only a successful load is remembered; a path that failed is tried again on the next request.
    loaded.emplace(path, handle);
    return handle;
}

void setError(std::string* out, const std::string& why)
{
    if (out) *out = why;
}

std::string runRegistration(const std::string& libraryPath, Registry& registry, const char* entry)
{
    std::string error;
    void* lib = loadLibrary(libraryPath, error);
    if (!lib) return error;
    auto fn = reinterpret_cast<RegisterServerFn>(dlsym(lib, entry));
    if (!fn) return "The library \"" + libraryPath + "\" has no entry point " + entry;
    int rc = fn(&registry);
    if (rc != 0) return std::string(entry) + " failed with code " + std::to_string(rc);
    return {};
}

} // namespace

void registerClass(Registry& registry, const ClassEntry& entry)
{
    registry.setValue(progIdKey(entry.progId), "CLSID", entry.classId);
    registry.setValue(classKey(entry.classId), "ProgID", entry.progId);
    registry.setValue(classKey(entry.classId), "InprocServer32", entry.libraryPath);
}

void unregisterClass(Registry& registry, const std::string& progId)
{
    // The class id has to be read before the ProgID key goes, since it is the only way to the
    // second record. Without one, just the ProgID key is removed.
    auto classId = registry.value(progIdKey(progId), "CLSID");
    if (classId) registry.removeKey(classKey(*classId));
    registry.removeKey(progIdKey(progId));
}

ClassEntry lookupClass(Registry& registry, const std::string& progId)
{
    ClassEntry e;
    e.progId = progId;
    e.classId = registry.valueOr(progIdKey(progId), "CLSID", "");
    if (!e.classId.empty()) e.libraryPath = registry.valueOr(classKey(e.classId), "InprocServer32", "");
    return e;
}

std::string registerServer(const std::string& libraryPath, Registry& registry)
{
    return runRegistration(libraryPath, registry, "DllRegisterServer");
}

std::string unregisterServer(const std::string& libraryPath, Registry& registry)
{
    return runRegistration(libraryPath, registry, "DllUnregisterServer");
}

std::string ensureRegistered(const std::string& progId, const std::string& libraryPath, Registry& registry)
{
    ClassEntry e = lookupClass(registry, progId);
    std::error_code ec;
    // This compares the files themselves, so two spellings of one path count as equal. Passing the
    // error code makes a failed comparison yield false instead of throwing, which leads to a new
    // registration.
    if (!e.classId.empty() && !e.libraryPath.empty()
        && std::filesystem::equivalent(e.libraryPath, libraryPath, ec))
        return {};
    return registerServer(libraryPath, registry);
}

std::shared_ptr<Dispatch> createObject(Registry& registry, const std::string& progId, std::string* error)
{
    ClassEntry e = lookupClass(registry, progId);
    if (e.classId.empty() || e.libraryPath.empty()) {
        setError(error, "The class \"" + progId + "\" is not registered");
        return nullptr;
    }
    std::string why;
    void* lib = loadLibrary(e.libraryPath, why);
    if (!lib) {
        setError(error, why);
        return nullptr;
    }
    auto create = reinterpret_cast<CreateInstanceFn>(dlsym(lib, "DllCreateInstance"));
    if (!create) {
        setError(error, "The library \"" + e.libraryPath + "\" has no entry point DllCreateInstance");
        return nullptr;
    }
    Dispatch* object = create(e.classId.c_str());
    if (!object) {
        setError(error, "The library \"" + e.libraryPath + "\" does not make the class " + e.classId);
        return nullptr;
    }
    // The caller's pointer now owns the object and deletes it through the virtual destructor,
    // which is library code and needs the library still loaded.
    return std::shared_ptr<Dispatch>(object);
}

std::shared_ptr<Control> createControl(Registry& registry, const std::string& progId, std::string* error)
{
    auto object = createObject(registry, progId, error);
    if (!object) return nullptr;
    Control* control = object->asControl();
    if (!control) {
        setError(error, "The class \"" + progId + "\" is not a control");
        return nullptr;
    }
    // The aliasing constructor shares the count of `object` while pointing at the control, so the
    // object is destroyed once, when the last pointer of either type goes.
    return std::shared_ptr<Control>(object, control);
}

} // namespace platform::dispatch
