#pragma once
// Late-bound calls in place of the platform's dispatch interfaces: an object
// describes its members in a table (name, dispatch id, kind, parameters) and
// is called by name or by id with a list of Variant arguments. Arguments
// passed by reference are in-out: the callee may replace them and the caller
// sees the new value. Failures come back as a result with a code and a
// description; nothing is thrown across the call.
#include "Variant.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace platform::dispatch {

using DispId = std::int32_t;

enum class MemberKind { Method, PropertyGet, PropertyPut };

// Result codes of a call (the values the platform's dispatch interface uses).
inline constexpr std::uint32_t DispOk = 0;
inline constexpr std::uint32_t DispMemberNotFound = 0x80020003;
inline constexpr std::uint32_t DispTypeMismatch = 0x80020005;
inline constexpr std::uint32_t DispUnknownName = 0x80020006;
inline constexpr std::uint32_t DispException = 0x80020009;
inline constexpr std::uint32_t DispBadParamCount = 0x8002000E;

struct ParamInfo {
    std::string name;
    bool byRef = false;
};

using Args = std::vector<Variant>;

struct MemberInfo {
    DispId id = 0;
    std::string name;
    MemberKind kind = MemberKind::Method;
    std::vector<ParamInfo> params;
    bool hasResult = false;
    // Runs the member; args has exactly params.size() entries. May throw: the
    // dispatcher turns the exception into a failed result.
    std::function<Variant(Args& args)> call;
};

struct InvokeResult {
    std::uint32_t code = DispOk;
    std::string description;   // why the call failed
    Variant value;             // the member's result
    bool ok() const { return code == DispOk; }
};

// The member table of one interface.
class TypeInfo {
public:
    TypeInfo() = default;
    explicit TypeInfo(std::string interfaceName) : name_(std::move(interfaceName)) {}

    void add(MemberInfo member) { members_.push_back(std::move(member)); }
    const std::string& name() const { return name_; }
    const std::vector<MemberInfo>& members() const { return members_; }

    // The dispatch id of a member name, compared without regard to letter case.
    std::optional<DispId> idOfName(const std::string& name) const;
    const MemberInfo* find(DispId id, MemberKind kind) const;

private:
    std::string name_;
    std::vector<MemberInfo> members_;
};

// An object that is called late-bound.
class Control;

class Dispatch {
public:
    virtual ~Dispatch() = default;
    virtual const TypeInfo& typeInfo() const = 0;
    // The object as a control, when it is one (no run-time type lookup across libraries).
    virtual Control* asControl() { return nullptr; }

    // Calls a member by id. `args` is updated in place for by-reference parameters.
    InvokeResult invoke(DispId id, MemberKind kind, Args& args);
    // Calls a member by name (method, or property get/put as `kind` says).
    InvokeResult invoke(const std::string& name, MemberKind kind, Args& args);
    InvokeResult call(const std::string& method, Args& args) { return invoke(method, MemberKind::Method, args); }
    InvokeResult call(const std::string& method)
    {
        Args none;
        return invoke(method, MemberKind::Method, none);
    }
    InvokeResult get(const std::string& property)
    {
        Args none;
        return invoke(property, MemberKind::PropertyGet, none);
    }
    InvokeResult put(const std::string& property, Variant value)
    {
        Args one{std::move(value)};
        return invoke(property, MemberKind::PropertyPut, one);
    }
};

// A control: a dispatch object that also has a widget for its host's window.
class Control : public Dispatch {
public:
    Control* asControl() override { return this; }
    // The control's widget, created on first use as a child of `parent`
    // (the host places it in its window; the control keeps ownership through Qt).
    virtual QWidget* widget(QWidget* parent) = 0;
};

} // namespace platform::dispatch
