#include "CommandHandlers.h"

#include "CommandHandlerCatalog.h"

#include "text/Text.h"

#include <stdexcept>
#include <unordered_map>

namespace kestrun {

namespace {

void kindName(SessionState& s)
{
    if (s.deviceKind == 1) s.deviceModel = "Router";
    else if (s.deviceKind == 2) s.deviceModel = "Switch";
}

// ---------------------------------------------------------------- handlers

Outcome pending(SessionState&, Lab&, const MatchedLine&, Outcome out) { return out; }

Outcome copyToTftp(SessionState& s, Lab&, const MatchedLine&, Outcome out)
{
    kindName(s);
    out.nextMode = Mode::CopyHostAddress;
    return out;
}

Outcome copyFromTftp(SessionState& s, Lab&, const MatchedLine& m, Outcome out)
{
    if (m.words[2] != "startup-config" && m.words[2] != "running-config") return out;
    kindName(s);
    out.nextMode = Mode::CopyRemoteHost;
    return out;
}

Outcome selectLine(SessionState& s, Lab&, const MatchedLine& m, Outcome out)
{
    s.interfaceContext = "line" + m.words[1];
    return out;
}

Outcome reload(SessionState&, Lab&, const MatchedLine&, Outcome out)
{
    out.reloads = true;
    return out;
}

Outcome dhcpPoolMode(SessionState&, Lab&, const MatchedLine&, Outcome out)
{
    out.nextMode = Mode::Dhcp;
    return out;
}

// The interpreter's own handlers; the folders above it provide theirs at
// install time (provideCommandHandler).
const std::vector<std::pair<std::string, CommandHandler>>& interpreterHandlers()
{
    static const std::vector<std::pair<std::string, CommandHandler>> table = {
        {std::string(kPendingHandler), {pending, {}}},
        {"copyToTftp", {copyToTftp, {}}},
        {"copyFromTftp", {copyFromTftp, {}}},
        {"selectLine", {selectLine, {}}},
        {"reload", {reload, {}}},
        {"dhcpPoolMode", {dhcpPoolMode, {}}},
    };
    return table;
}

std::unordered_map<std::string, CommandHandler>& handlerTable()
{
    static std::unordered_map<std::string, CommandHandler> table = [] {
        std::unordered_map<std::string, CommandHandler> t;
        for (const auto& [name, handler] : interpreterHandlers()) t.emplace(name, handler);
        return t;
    }();
    return table;
}

} // namespace

void provideCommandHandler(const std::string& name, CommandHandler handler)
{
    if (!isKnownCommandHandler(name)) throw std::logic_error("the command tree cannot name the handler " + name);
    handlerTable()[name] = std::move(handler);
}

const CommandHandler* findCommandHandler(const std::string& name)
{
    const auto& t = handlerTable();
    auto it = t.find(name);
    return it == t.end() ? nullptr : &it->second;
}

namespace {
std::function<void(const std::string&)>& handlerObserver()
{
    static std::function<void(const std::string&)> observer;
    return observer;
}
} // namespace

void observeCommandHandlers(std::function<void(const std::string& name)> observer)
{
    handlerObserver() = std::move(observer);
}

Outcome runCommandHandler(const std::string& name, SessionState& session, Lab& lab, const MatchedLine& line,
                          Outcome walked)
{
    const CommandHandler* handler = findCommandHandler(name);
    if (!handler) throw std::logic_error("no code provides the command handler " + name);
    if (handlerObserver()) handlerObserver()(name);
    return handler->run(session, lab, line, std::move(walked));
}

} // namespace kestrun
