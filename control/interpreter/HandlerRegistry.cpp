/*
 * Maps names to functions in one process-wide table. Registering a name again replaces its
 * function.
 */
#include "HandlerRegistry.h"

#include <unordered_map>

namespace kestrun {
namespace {
std::unordered_map<std::string, Handler>& table()
{
    // Built on first use, so a registration made during static initialization already finds a
    // constructed table.
    static std::unordered_map<std::string, Handler> t;
    return t;
}
} // namespace

void registerHandler(const std::string& name, Handler fn) { table()[name] = std::move(fn); }
void unregisterHandler(const std::string& name) { table().erase(name); }
void clearHandlers() { table().clear(); }
bool hasHandler(const std::string& name) { return table().count(name) > 0; }

bool callHandler(const std::string& name, HandlerCall& call)
{
    auto it = table().find(name);
    // An empty std::function counts as unregistered here, although hasHandler reports its name;
    // calling it would throw std::bad_function_call.
    if (it == table().end() || !it->second) return false;
    // Copy: a handler may re-register itself or others while it runs.
    Handler fn = it->second;
    fn(call);
    return true;
}

bool callHandler(const std::string& name, std::vector<std::string> args)
{
    HandlerCall call;
    call.args = std::move(args);
    return callHandler(name, call);
}

} // namespace kestrun
