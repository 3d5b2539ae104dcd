/*
 * Writes a device's startup text through setStartupConfig and then saves or erases its record; an
 * erase leaves a message in the variable, so its readers find text there.
 */
#include "StartupConfig.h"

#include "DeviceRecord.h"
#include "DeviceVariables.h"

namespace kestrun {

void setStartupConfig(Lab& lab, const std::string& device, const std::string& text)
{
    storeVariable(lab, "startup-config", device, text);
}

void saveStartupConfig(Lab& lab, const std::string& device, const std::string& text)
{
    setStartupConfig(lab, device, text);
    saveRecord(lab, device);
}

void eraseStartupConfig(Lab& lab, const std::string& device)
{
    setStartupConfig(lab, device, "%% Non-volatile configuration memory is not present");
    eraseSavedRecord(lab, device);
}

} // namespace kestrun
