#pragma once
// The control class of the library: one instance per host window. The host
// calls its members late-bound through the dispatch interface _UserControlSim
// (member names and dispatch ids below) and places its widget in its window.
#include "ControlInstance.h"
#include "dispatch/Dispatch.h"

#include <QPointer>
#include <QWidget>

namespace kestrun {

// Dispatch ids of _UserControlSim.
namespace dispid {
inline constexpr platform::dispatch::DispId InitializeControl = 0x6003001E;
inline constexpr platform::dispatch::DispId set_default = 0x60030021;
inline constexpr platform::dispatch::DispId SetStdExePath = 0x68030000;
inline constexpr platform::dispatch::DispId loadexhibit = 0x60030022;
inline constexpr platform::dispatch::DispId loadconffile = 0x60030023;
inline constexpr platform::dispatch::DispId loadexpfile = 0x6003004D;
inline constexpr platform::dispatch::DispId Dispshans = 0x60030056;
inline constexpr platform::dispatch::DispId cleartextcontent = 0x60030057;
inline constexpr platform::dispatch::DispId DispSimufcont = 0x60030058;
inline constexpr platform::dispatch::DispId copytofile = 0x6003005A;
inline constexpr platform::dispatch::DispId checkanswer = 0x6003005B;
inline constexpr platform::dispatch::DispId sessiontranscript = 0x6003005C;
} // namespace dispid

// Identifiers under which the class is registered.
inline constexpr const char* kProgId = "Kestrun.UserControlSim";
inline constexpr const char* kClassId = "{6F1C3A52-7D4E-4B8A-9C21-5E3B7A9D0F14}";
inline constexpr const char* kInterfaceId = "{2B8E4F71-3C5D-4A96-8E07-1D4F6B2C9A35}";      // _UserControlSim
inline constexpr const char* kEventInterfaceId = "{9D3A6C18-5E2F-4B71-A4C9-7F0E2D8B1C64}"; // __UserControlSim
inline constexpr const char* kLibraryId = "{4E7B2D95-1A6C-4F38-B5D2-8C3E9F0A7B16}";        // type library Kestrun 1.0

// The start banner of the console.
inline constexpr const char* kStartBanner = "Press \"Enter\" to start";

class UserControlSim : public platform::dispatch::Control {
public:
    UserControlSim();
    ~UserControlSim() override;

    const platform::dispatch::TypeInfo& typeInfo() const override { return type_; }
    QWidget* widget(QWidget* parent) override;

    ControlInstance& instance() { return inst_; }

private:
    // The console session this instance's members work on, and the lab.
    SessionState& session();
    Lab& lab() { return *inst_.lab; }

    void buildTypeInfo();
    void InitializeControl();
    void loadLab(const std::string& name, bool exp);
    void restartOtherConsoles();
    std::string readerPath(const std::string& fname) const;
    void showText();

    ControlInstance inst_;
    platform::dispatch::TypeInfo type_{"_UserControlSim"};
    QPointer<QWidget> widget_;
    bool consoleMade_ = false;
};

} // namespace kestrun
