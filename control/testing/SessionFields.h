#pragma once
// Every field of the console session state, each with a value no start or
// load gives it and a comparison between two sessions: what a test walks to
// check that a start or a load leaves every field as a fresh start does.
// A field added to the session state changes the struct's initialiser count,
// and TheListsNameEveryFieldOfTheSessionState fails until the lists name it.
#include "RouterProtocol.h"
#include "SessionState.h"

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kestrun::test {

// How many initialisers a braced initialisation of an aggregate takes: one
// for each base, then one for each member of its own. A field added to the
// session state changes the count, and the lists below must name it.
struct AnyField {
    template <class T> operator T() const;
};
template <class T, class... A> concept BracedFrom = requires { T{std::declval<A>()...}; };
template <class T, std::size_t... I> constexpr bool bracedWith(std::index_sequence<I...>)
{
    return BracedFrom<T, decltype((void)I, AnyField{})...>;
}
template <class T, std::size_t N = 0> constexpr std::size_t initialiserCount()
{
    if constexpr (!bracedWith<T>(std::make_index_sequence<N + 1>{})) return N;
    else return initialiserCount<T, N + 1>();
}

// One field of the session state: set to a value no start or load gives it,
// and compared between two sessions.
struct SessionField {
    std::string name;
    std::function<void(SessionState&)> set;
    std::function<bool(const SessionState&, const SessionState&)> same;
};

template <class Holder, class T>
SessionField field(std::string name, T Holder::*member, T value)
{
    return {std::move(name), [member, value](SessionState& s) { s.*member = value; },
            [member](const SessionState& a, const SessionState& b) { return a.*member == b.*member; }};
}

// Every field, grouped by the struct that declares it.
inline const std::vector<SessionField>& deviceContextFields()
{
    static const std::vector<SessionField> fields = {
        field("deviceName", &DeviceContext::deviceName, std::string("Leftover")),
        field("hostName", &DeviceContext::hostName, std::string("Leftover")),
        field("startPrompt", &DeviceContext::startPrompt, std::string("Leftover#")),
        field("deviceKind", &DeviceContext::deviceKind, std::optional<DeviceKind>(DeviceKind::WorkStation)),
        field("deviceModel", &DeviceContext::deviceModel, std::string("KX-99")),
        field("originHostName", &DeviceContext::originHostName, std::string("Leftover")),
        field("originDeviceName", &DeviceContext::originDeviceName, std::string("Leftover")),
        field("passwordCharCount", &DeviceContext::passwordCharCount, 3),
        field("passwordMaxLength", &DeviceContext::passwordMaxLength, 5),
        field("passwordChars", &DeviceContext::passwordChars, std::vector<std::string>{"a", "b", "c"}),
        field("expectedPassword", &DeviceContext::expectedPassword, std::string("leftover")),
        field("passwordFailures", &DeviceContext::passwordFailures, 2),
    };
    return fields;
}

inline const std::vector<SessionField>& modeContextFields()
{
    std::array<std::string, 16> ports{};
    ports[1] = "FastEthernet0/1";
    static const std::vector<SessionField> fields = {
        field("interfaceName", &ModeContext::interfaceName, std::string("Serial9")),
        field("interfaceContext", &ModeContext::interfaceContext, std::string("Serial9")),
        field("switchPort", &ModeContext::switchPort, std::string("FastEthernet0/9")),
        field("routerProtocol", &ModeContext::routerProtocol, std::optional<RouterProtocol>(RouterProtocol::Ospf)),
        field("routerProcess", &ModeContext::routerProcess, RouterProcess{9, std::nullopt, "left"}),
        field("routeMapTag", &ModeContext::routeMapTag, std::string("LEFT")),
        field("validatedSubinterface", &ModeContext::validatedSubinterface, 9),
        field("subinterfaceNumber", &ModeContext::subinterfaceNumber, std::optional<long long>(9)),
        field("subinterfacePort", &ModeContext::subinterfacePort, std::string("0")),
        field("rangePorts", &ModeContext::rangePorts, ports),
        field("rangeFirst", &ModeContext::rangeFirst, 1),
        field("rangeLast", &ModeContext::rangeLast, 3),
    };
    return fields;
}

// The session state's own fields; the command history is kept by a load on
// purpose and is checked apart.
inline const std::vector<SessionField>& sessionOwnFields()
{
    static const std::vector<SessionField> fields = {
        field("mode", &SessionState::mode, Mode::Config),
        field("typedLine", &SessionState::typedLine, std::string("hostname LEFT")),
        field("readingConfiguration", &SessionState::readingConfiguration, true),
        field("input", &SessionState::input, ConsoleState::Paused),
        field("linesLeft", &SessionState::linesLeft, std::deque<std::string>{"a line held back"}),
        field("afterAnswer", &SessionState::afterAnswer, std::optional<ConsoleState>(ConsoleState::EnablePassword)),
        field("history", &SessionState::history, std::vector<std::string>{"", "show clock", "show sessions"}),
        field("diagramPrompt", &SessionState::diagramPrompt, std::string("Leftover>")),
        field("diagramClosed", &SessionState::diagramClosed, true),
        field("consoleEmptied", &SessionState::consoleEmptied, true),
    };
    return fields;
}

inline std::vector<SessionField> everySessionField()
{
    std::vector<SessionField> all;
    for (const auto* group : {&deviceContextFields(), &modeContextFields(), &sessionOwnFields()})
        all.insert(all.end(), group->begin(), group->end());
    return all;
}

} // namespace kestrun::test
