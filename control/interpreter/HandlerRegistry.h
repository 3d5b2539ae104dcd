#pragma once
// Services that folders above the interpreter register by name and the
// interpreter's command handlers (CommandHandlers.cpp) and the placeholder
// rules call: the configuration handlers of set(...) rows ("setConfigVariable",
// "configRouterInterface", with the row's parameter list in `params` and the
// command words in args[0]), the interface, subinterface and frame-relay
// writes of config/ (see config/Install.cpp), and the services later
// families provide (routing, VTP, IPv6 checks). The caller passes the console
// session and the lab the service works on. A name nobody registered yet
// answers nothing: callHandler returns false and the caller goes on without
// its answer.
#include "Lab.h"
#include "Outcome.h"
#include "SessionState.h"

#include <functional>
#include <string>
#include <vector>

namespace kestrun {

struct HandlerCall {
    std::vector<std::string> args;     // arguments in the documented order; handlers may change them
    std::vector<std::string> params;   // parameter list of the configuration handlers
    std::vector<std::string> typed;    // the words of the line as the walk matched them
    std::string text;                  // text result (handlers that return text)
    bool flag = false;                 // Boolean result
    Outcome* outcome = nullptr;        // the line's answer (configuration handlers)
    SessionState* session = nullptr;   // the console session of the line
    Lab* lab = nullptr;                // the lab it works on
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
