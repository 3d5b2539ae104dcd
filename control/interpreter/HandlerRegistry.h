#pragma once
// Handlers that recognised commands reach, registered by name by the folders
// that implement them (configuration, show, path engine ...). The interpreter
// calls them by the names of the procedures they stand for
// ("ModRoutSim_ShowCommand", "ModRoutSim_SetConfigVariable", ...). A name that
// nobody registered is a handler that does not exist yet: the call does
// nothing, and whatever depended on its answer is skipped.
#include <functional>
#include <string>
#include <vector>

namespace kestrun {

struct HandlerCall {
    std::vector<std::string> args;     // arguments in the documented order; handlers may change them
    std::vector<std::string> params;   // parameter list of the configuration handlers
    std::string text;                  // text result (handlers that return text)
    bool flag = false;                 // Boolean result
};

using Handler = std::function<void(HandlerCall&)>;

void registerHandler(const std::string& name, Handler fn);
void unregisterHandler(const std::string& name);
void clearHandlers();
bool hasHandler(const std::string& name);
// Calls the handler; false (and nothing done) when none is registered.
bool callHandler(const std::string& name, HandlerCall& call);
// Shorthand: a handler with text arguments and no result.
bool callHandler(const std::string& name, std::vector<std::string> args = {});

} // namespace kestrun
