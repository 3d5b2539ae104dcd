/*
 * Reads the lab's device and devicenames tables into plain row structs; each function asks the
 * database when it is called. The device reads share one column list and one row converter, which
 * goes by position, so a change to the order in one must be made in the other. The kind of a
 * device is found through the same look-up as its row.
 */
#include "LabDatabase.h"
#include "Devices.h"

namespace kestrun {

namespace {

constexpr const char* kColumns = "SELECT Device_Name, Dev_cat, [index] FROM device ";

DeviceRow rowOf(const std::vector<platform::db::Value>& row)
{
    // A NULL [index] is tested before it is read as a number, so it gives no kind rather than the
    // kind of some number.
    return {row[0].toString(), row[1].toString(), row[2].isNull() ? std::nullopt : deviceKindOf(row[2].toInt())};
}

} // namespace

std::vector<DeviceRow> allDevices(const Lab& lab)
{
    std::vector<DeviceRow> devices;
    const auto rs = database(lab).query(std::string(kColumns) + "ORDER BY rowid");
    for (const auto& row : rs.rows()) devices.push_back(rowOf(row));
    return devices;
}

std::optional<DeviceRow> findDevice(const Lab& lab, const std::string& name)
{
    const auto rs = database(lab).query(std::string(kColumns) + "WHERE Device_Name = ? ORDER BY rowid LIMIT 1", {name});
    if (rs.empty()) return std::nullopt;
    return rowOf(rs.rows().front());
}

std::optional<DeviceKind> kindOfDevice(const Lab& lab, const std::string& name)
{
    const auto device = findDevice(lab, name);
    return device ? device->kind : std::nullopt;
}

std::vector<DiagramPlace> diagramPlaces(const Lab& lab)
{
    std::vector<DiagramPlace> places;
    const auto rs = database(lab).query("SELECT dev_name, xpos, ypos FROM devicenames ORDER BY rowid");
    for (const auto& row : rs.rows()) places.push_back({row[0].toString(), row[1].toDouble(), row[2].toDouble()});
    return places;
}

} // namespace kestrun
