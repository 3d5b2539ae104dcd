/*
 * Copies a listed device's kind and model from the lab into the context; the template category
 * then comes from the kind, or else from the model.
 */
#include "SessionState.h"

#include "Devices.h"

namespace kestrun {

std::string templateCategory(const DeviceContext& context)
{
    if (context.deviceKind == DeviceKind::Router) return "Router";
    if (context.deviceKind == DeviceKind::Switch) return "Switch";
    return context.deviceModel;
}

void readKindAndModel(DeviceContext& context, const Lab& lab)
{
    if (const auto device = findDevice(lab, context.deviceName)) {
        context.deviceKind = device->kind;
        context.deviceModel = device->model;
    }
}

} // namespace kestrun
