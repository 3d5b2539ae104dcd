// Build-time check of the show templates: every block the code asks for is
// there, and every field of a block names something that can fill it (a
// configuration variable, a column of the interface tables, or one of the
// values the show itself provides). Variables are looked up before columns,
// so a field that names both in a block meant for interface columns is
// refused too. A block given for one model names a model the labs can have. Usage: showcheck showcommands.txt commandsbackup.mdb
#include "TemplateFile.h"
#include "TemplateKeys.h"

#include "DeviceKind.h"

#include "db/Database.h"
#include "text/Text.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

using namespace kestrun::show;

namespace {

std::set<std::string> lowerSet(const std::vector<std::string>& names)
{
    std::set<std::string> out;
    for (const auto& n : names) out.insert(platform::text::lower(n));
    return out;
}

bool contains(const std::set<std::string>& set, const std::string& name)
{
    return set.count(platform::text::lower(name)) != 0;
}

template <std::size_t N>
bool isOneOf(const std::array<std::string_view, N>& keys, const std::string& key)
{
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: showcheck showcommands.txt commandsbackup.mdb\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const TemplateFile file = TemplateFile::parse(text.str());

    auto db = platform::db::Database::open(argv[2], platform::db::Database::Mode::ReadOnly);
    std::set<std::string> variables;
    for (const char* table : {"routervariables_def", "config_template"})
        for (auto rs = db->query(std::string("SELECT Config_Variable FROM ") + table); !rs.eof(); rs.moveNext())
            variables.insert(platform::text::lower(rs.text(0)));
    const auto detailColumns = lowerSet(db->columnNames("int_det"));
    auto ospfColumns = lowerSet(db->columnNames("ospf_ip"));
    for (const auto& c : lowerSet(db->columnNames("ospf_dev"))) ospfColumns.insert(c);

    std::vector<std::string> errors;
    for (const auto& key : kRequiredTemplateKeys)
        if (!file.has(std::string(key))) errors.push_back("no block \"" + std::string(key) + "\"");
    for (const auto& key : kInterfaceBlockKeys)
        if (!file.has(std::string(key))) errors.push_back("no block \"" + std::string(key) + "\"");

    // A per-model version block names a model of the model table, of the
    // kind the block is for.
    for (const auto& block : file.all())
        for (const auto& [prefix, kind] : {std::pair{std::string("show Router version "), kestrun::DeviceKind::Router},
                                           std::pair{std::string("show Switch version "), kestrun::DeviceKind::Switch}})
            if (block.key.rfind(prefix, 0) == 0 && kestrun::deviceKindOfModel(block.key.substr(prefix.size())) != kind)
                errors.push_back("block \"" + block.key + "\" names no model of its kind");

    for (const auto& block : file.all()) {
        const bool interfaceBlock = isOneOf(kInterfaceBlockKeys, block.key);
        const bool switchBlock = platform::text::istartsWith(block.key, "show Switch");
        for (const auto& line : block.lines) {
            const std::string where = "block \"" + block.key + "\", line \"" + line + "\": ";
            for (const auto& field : parseTemplateLine(line).fields) {
                const std::string& name = field.name;
                if (name == "uptime" && field.tail.empty()) continue;
                if (platform::text::istartsWith(block.key, "show Router version")
                    && std::any_of(kInterfaceCountFields.begin(), kInterfaceCountFields.end(),
                                   [&](const auto& f) { return f.name == name; }))
                    continue;
                if (block.key == kPvcBlockKey) {
                    if (name != "int_num" && name != "dlci_num") errors.push_back(where + "the PVC block fills only int_num and dlci_num");
                    continue;
                }
                if (block.key == kSwitchportBlockKey) {
                    if (name == kSwitchportNameField) {
                        if (contains(variables, "FastEthernet0/1" + name)) errors.push_back(where + name + " must name no variable");
                        continue;
                    }
                    if (!contains(variables, "FastEthernet0/1" + name)) errors.push_back(where + "no port variable FastEthernet0/1" + name);
                    continue;
                }
                // A router interface's kind and configuration fill these.
                if (!switchBlock && isOneOf(kLinkFields, name)) {
                    if (contains(variables, name)) errors.push_back(where + name + " must name no variable");
                    continue;
                }
                // An interface block reads its description from the interface.
                if (readsInterfaceDescription(block.key) && name == kInterfaceDescriptionField) continue;
                const bool variable = contains(variables, name);
                const bool column = !switchBlock
                                    && (contains(detailColumns, name) || (interfaceBlock && contains(ospfColumns, name)));
                if (variable && column) errors.push_back(where + name + " is a variable and a column; the variable wins");
                else if (!variable && !column) errors.push_back(where + name + " is neither a variable nor a column");
            }
        }
    }
    for (const auto& e : errors) std::cerr << argv[1] << ": " << e << "\n";
    return errors.empty() ? 0 : 1;
}
