#pragma once
// One show on its way to its text: the console session and the lab it runs
// on, the matched line, the key of its template block and what the show's
// handler found for the template path.
// Internal to control/show.
#include "CommandHandlers.h"
#include "Lab.h"
#include "SessionState.h"
#include "ShowText.h"

#include <optional>
#include <string>

namespace kestrun::show {

struct ShowRequest {
    SessionState& session;
    Lab& lab;
    const MatchedLine& line;
    std::string key;   // the template block ("show Router ip route"); a more precise one may replace it
    // The interface the show is about: the one the line names, as the
    // interface commands name it ("serial0"); the shows of every interface
    // take each in turn.
    std::string interface;
    // That interface spelled as the device stores it ("Serial0").
    std::string interfaceName;

    // Found by the handler and the PVC look-up, used by the template path.
    std::string portNumber;      // port of the switchport key ("0/5")
    std::string encapsulation;   // the serial interface's encapsulation (first fallback value)
    std::string pvcInterface;    // interface and DLCI of the PVC found
    std::string pvcDlci;
};

// The template path: the key's blocks with their fields filled, appended to
// the text (whose direct part a branch may have begun).
void writeTemplateBlocks(ShowRequest& request, ShowText& text);
// One line of a block, filled by the template path's rules; none when the
// line is left out (a configuration line whose value is not set).
std::optional<std::string> fillTemplateLine(ShowRequest& request, const std::string& line, std::string& fallback);

// The interface shows: one block of the key per interface of the router.
void writeInterfaceBlocks(ShowRequest& request, ShowText& text);
void writeInterfaceBrief(ShowRequest& request, ShowText& text);

} // namespace kestrun::show
