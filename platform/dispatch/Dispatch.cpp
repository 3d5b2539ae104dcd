/*
 * Resolves a late-bound call against the object's member table and runs it. A call by name is
 * first turned into an id, then takes the same path as a call by id: find the member, check the
 * argument count, run it on copied arguments, and write back what was passed by reference.
 */
#include "Dispatch.h"

#include <strings.h>

#include <exception>

namespace platform::dispatch {

std::optional<DispId> TypeInfo::idOfName(const std::string& name) const
{
    // A property's get and put entries may share a name; the first match supplies the id, and the
    // kind picks the entry later.
    for (const auto& m : members_)
        if (strcasecmp(m.name.c_str(), name.c_str()) == 0) return m.id;
    return std::nullopt;
}

const MemberInfo* TypeInfo::find(DispId id, MemberKind kind) const
{
    for (const auto& m : members_)
        if (m.id == id && m.kind == kind) return &m;
    return nullptr;
}

InvokeResult Dispatch::invoke(DispId id, MemberKind kind, Args& args)
{
    InvokeResult r;
    const MemberInfo* m = typeInfo().find(id, kind);
    if (!m || !m->call) {
        r.code = DispMemberNotFound;
        r.description = "Member not found";
        return r;
    }
    // Checked before the call, so a member can index its arguments up to its parameter count.
    if (args.size() != m->params.size()) {
        r.code = DispBadParamCount;
        r.description = m->name + " takes " + std::to_string(m->params.size()) + " argument(s), "
                        + std::to_string(args.size()) + " given";
        return r;
    }
    // By-value parameters work on a copy; by-reference ones on the caller's slot.
    Args work = args;
    try {
        r.value = m->call(work);
    } catch (const std::exception& e) {
        r.code = DispException;
        r.description = e.what();
        return r;
    } catch (...) {
        r.code = DispException;
        r.description = "Unknown error in " + m->name;
        return r;
    }
    // Reached only after a call that did not throw, so a failed one leaves the caller's arguments
    // as they were.
    for (std::size_t i = 0; i < m->params.size(); ++i)
        if (m->params[i].byRef) args[i] = work[i];
    if (!m->hasResult) r.value = Variant();
    return r;
}

InvokeResult Dispatch::invoke(const std::string& name, MemberKind kind, Args& args)
{
    auto id = typeInfo().idOfName(name);
    if (!id) {
        InvokeResult r;
        r.code = DispUnknownName;
        r.description = "Unknown name: " + name;
        return r;
    }
    return invoke(*id, kind, args);
}

} // namespace platform::dispatch
