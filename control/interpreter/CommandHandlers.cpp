#include "CommandHandlers.h"

#include "HandlerNames.h"
#include "Interpreter.h"

#include "text/Text.h"

#include <stdexcept>

namespace kestrun {

namespace {

// ---------------------------------------------------------------- handlers

Outcome pending(SessionState&, Lab&, const MatchedLine&, Outcome out) { return out; }

// The copy dialogs ask their questions in modes of their own; the device
// stays what it is.
Outcome copyToTftp(SessionState&, Lab&, const MatchedLine&, Outcome out)
{
    out.nextMode = Mode::CopyHostAddress;
    return out;
}

Outcome copyFromTftp(SessionState&, Lab&, const MatchedLine& m, Outcome out)
{
    if (m.keyword({"startup-config", "running-config"}).empty()) return out;
    out.nextMode = Mode::CopyRemoteHost;
    return out;
}

// "line console|aux|vty ...": the line's variables are named after it
// ("lineconsole_pass").
Outcome selectLine(SessionState& s, Lab&, const MatchedLine& m, Outcome out)
{
    ModeContext line;
    line.interfaceContext = "line" + m.keyword({"console", "aux", "vty"});
    enterModeContext(s, out, std::move(line));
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

} // namespace

void provideCommandHandler(Engine& engine, const std::string& name, CommandHandler handler)
{
    engine.handlers[name] = std::move(handler);
}

// The interpreter's own handlers stand in only where no folder provided one
// (its "ip dhcp pool" only enters the mode; the DHCP folder's also names the
// pool), whichever is installed first.
void provideInterpreterHandlers(Engine& engine)
{
    for (const auto& [name, handler] : interpreterHandlers()) engine.handlers.try_emplace(name, handler);
}

void checkNamedHandlers(Lab& lab)
{
    const Engine& engine = engineOf(lab);
    for (const std::string& name : commandTreeOf(lab).namedHandlers)
        if (!engine.handlers.contains(name))
            throw damagedTableError(lab, "cmdhandlers", "a row naming the handler " + platform::text::quoted(name)
                                                                + ", which no code provides");
}

const CommandHandler* findCommandHandler(const Engine& engine, const std::string& name)
{
    auto it = engine.handlers.find(name);
    return it == engine.handlers.end() ? nullptr : &it->second;
}

Outcome runCommandHandler(const Engine& engine, const std::string& name, SessionState& session, Lab& lab,
                          const MatchedLine& line, Outcome walked)
{
    const CommandHandler* handler = findCommandHandler(engine, name);
    if (!handler) throw std::logic_error("no code provides the command handler " + name);
    if (engine.handlerObserver) engine.handlerObserver(name);
    return handler->run(session, lab, line, std::move(walked));
}

} // namespace kestrun
