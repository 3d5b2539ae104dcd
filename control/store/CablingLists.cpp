/*
 * Reads and writes eth_iplist and sw_riplist as plain rows, without looking for duplicates.
 * switchAttachments first lets the engine's hook rebuild its table and then reads it, while
 * recordedSwitchAttachments only reads, so a rebuild can use it without starting another one.
 */
#include "LabDatabase.h"
#include "CablingLists.h"

#include "StoredText.h"

namespace kestrun {

std::vector<EthernetSegment> ethernetSegments(const Lab& lab)
{
    std::vector<EthernetSegment> out;
    for (auto rs = database(lab).query("SELECT master_ip, sub_ip FROM eth_iplist ORDER BY rowid"); !rs.eof(); rs.moveNext())
        out.push_back({rs.text(0), rs.text(1)});
    return out;
}

void switchAttachmentsUpToDate(const Lab& lab)
{
    // With no derived tables, or with this hook unset, the table is used as it stands.
    if (const auto* hooks = lab.engine.derivedTables(); hooks && hooks->switchAttachmentsUpToDate) {
        // A rebuild empties the table and fills it again. A reader outside a
        // line (the library, a grade) has no transaction around it: the two
        // steps land together or not at all.
        platform::db::JoinedTransaction rebuild(database(lab));
        hooks->switchAttachmentsUpToDate(lab);
        // A hook that throws never gets here, so an emptied or half-filled table is not kept.
        rebuild.commit();
    }
}

std::vector<SwitchAttachment> switchAttachments(const Lab& lab)
{
    switchAttachmentsUpToDate(lab);
    return recordedSwitchAttachments(lab);
}

std::vector<SwitchAttachment> recordedSwitchAttachments(const Lab& lab)
{
    std::vector<SwitchAttachment> out;
    // The columns are asked for in the struct's field order, with the address last because it
    // alone may be unset.
    for (auto rs = database(lab).query("SELECT sub_dev, mast_dev, mast_int, mast_ip FROM sw_riplist ORDER BY rowid"); !rs.eof();
         rs.moveNext())
        out.push_back({rs.text(0), rs.text(1), rs.text(2), storedText(rs[3])});
    return out;
}

void addEthernetSegment(Lab& lab, const EthernetSegment& segment)
{
    database(lab).execute("INSERT INTO eth_iplist (master_ip, sub_ip) VALUES (?, ?)",
                     {segment.routerAddress, segment.deviceAddress});
}

void dropSegmentsOfDevice(Lab& lab, const std::string& deviceAddress)
{
    database(lab).execute("DELETE FROM eth_iplist WHERE sub_ip = ?", {deviceAddress});
}

void clearSwitchAttachments(const Lab& lab) { database(lab).execute("DELETE FROM sw_riplist"); }

void addSwitchAttachment(const Lab& lab, const SwitchAttachment& a)
{
    // The address comes second here, so the values follow this column list and not the struct.
    database(lab).execute("INSERT INTO sw_riplist (sub_dev, mast_ip, mast_int, mast_dev) VALUES (?, ?, ?, ?)",
                     {a.device, storedValue(a.routerAddress), a.routerInterface, a.router});
}

} // namespace kestrun
