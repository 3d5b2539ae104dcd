// The spanning tree of VLAN 1 on a generated lab of 20 switches: a ring, a
// chord from every switch to the one two places on (many triangles) and a
// second, parallel link on every fifth ring link. Measured: the computation
// alone, "show spanning-tree vlan 1" (computation and text) on a switch away
// from the root, and the plain "show spanning-tree" (the instances the switch
// runs, here VLAN 1 only, each computed and printed).
#include "LabAccess.h"
#include "LabData.h"
#include "ShowRequest.h"
#include "SpanningTree.h"
#include "TableShows.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace kestrun;

// The generator below relies on this value: SW8 (i = 7) is made the root and the session sits on
// SW13 (i = 12), so fewer than 13 switches would leave the session on a name with no rows. The MAC
// formula also needs a count that shares no factor with 37.
constexpr int kSwitches = 20;

std::string switchName(int i) { return "SW" + std::to_string(i + 1); }
std::string port(int p) { return "FastEthernet0/" + std::to_string(p); }

struct GeneratedLab {
    SessionState session;
    Lab lab;

    GeneratedLab()
    {
        // The engine is set up first, because the table names read below come from the lab it
        // fills. The default lab's rows are then deleted, so only generated switches and links
        // remain.
        initializeEngine(session, lab, QUILLOR_APP_DIR);
        auto& db = testDatabase(lab);
        const std::string devices = lab.routerDeviceTable, links = lab.routerInterfaceTable;
        for (const char* table : {"stp_info", "stp_portinfo", "switch_macaddr"}) db.execute(std::string("DELETE FROM ") + table);
        db.execute("DELETE FROM " + devices);
        db.execute("DELETE FROM " + links);
        // Ports: 1 ring forward, 2 ring back, 3 chord forward, 4 chord back, 5/6 parallel forward/back.
        std::vector<std::vector<std::string>> rows;   // device, port, neighbour, neighbour port
        // Each link is stored twice, once from either end, with the ports swapped. The modulo
        // closes the ring: for i = 19, next is 0 and hop is 1. The parallel links start at i = 0,
        // 5, 10 and 15, giving 20 + 20 + 4 links, or 88 rows.
        for (int i = 0; i < kSwitches; ++i) {
            const int next = (i + 1) % kSwitches, hop = (i + 2) % kSwitches;
            rows.push_back({switchName(i), port(1), switchName(next), port(2)});
            rows.push_back({switchName(next), port(2), switchName(i), port(1)});
            rows.push_back({switchName(i), port(3), switchName(hop), port(4)});
            rows.push_back({switchName(hop), port(4), switchName(i), port(3)});
            if (i % 5 == 0) {
                rows.push_back({switchName(i), port(5), switchName(next), port(6)});
                rows.push_back({switchName(next), port(6), switchName(i), port(5)});
            }
        }
        // Runs on across switches, so no two interface rows share an index, while ref repeats the
        // dev_no of the switch that owns the port.
        long long index = 0;
        for (int i = 0; i < kSwitches; ++i) {
            const std::string name = switchName(i);
            db.execute("INSERT INTO " + devices + " (dev_no, dev_name) VALUES (?, ?)", {i + 1, name});
            // The lowest priority wins the root election, so SW8 with 4096 beats the others at
            // 32768.
            db.execute("INSERT INTO stp_info (devnum, devname, switch_priority) VALUES (?, ?, ?)",
                       {i + 1, name, i == 7 ? 4096 : 32768});
            char mac[16];
            // Multiplying by 37 scatters the addresses without repeating one: i = 1 gives 17 and
            // ends in 1011, i = 2 gives 14 and ends in 100e. Ties between equal priorities
            // therefore don't follow the switch numbers. The text is 14 characters and its
            // terminator, which fits the 16 bytes.
            std::snprintf(mac, sizeof mac, "020a.b8c1.%04x", 0x1000 + (i * 37) % kSwitches);
            db.execute("INSERT INTO switch_macaddr (dev_name, mac_addr) VALUES (?, ?)", {name, std::string(mac)});
            for (const auto& r : rows)
                if (r[0] == name)
                    db.execute("INSERT INTO " + links
                                   + " ([index], ref, int_name, next_hop_devname, next_hop_intname) VALUES (?, ?, ?, ?, ?)",
                               {++index, i + 1, r[1], r[2], r[3]});
        }
        // SW13 is three links from the root at best, two chords and one ring link.
        session.deviceName = session.hostName = switchName(12);
        session.deviceKind = DeviceKind::Switch;
    }
};

GeneratedLab& generated()
{
    // Built once, on the first call, and shared by the benchmarks here. They call this before
    // their timed loops, so building the lab is not measured, and a benchmark that changed the lab
    // would alter what later ones measure.
    static GeneratedLab lab;
    return lab;
}

void BM_ComputeSpanningTree(benchmark::State& state)
{
    auto& g = generated();
    std::size_t roles = 0;
    for (auto _ : state) roles = switching::computeSpanningTree(g.lab).ports.size();
    state.counters["roles"] = static_cast<double>(roles);
}
BENCHMARK(BM_ComputeSpanningTree)->Unit(benchmark::kMillisecond);

void BM_ShowSpanningTreeVlan(benchmark::State& state)
{
    auto& g = generated();
    static const LineValues recorded;
    // The words are given already split and the line is built before the loop, so the time
    // excludes that work.
    static const MatchedLine line({"show", "spanning-tree", "vlan", "1"}, recorded);
    std::size_t lines = 0;
    for (auto _ : state) {
        show::ShowRequest request{g.session, g.lab, line, "show Switch spanning-tree vlan vln_num"};
        // A new text for each iteration keeps the record count that of a single show.
        show::ShowText text;
        show::writeSpanningTreeVlan(request, text);
        lines = text.records.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["records"] = static_cast<double>(lines);
}
BENCHMARK(BM_ShowSpanningTreeVlan)->Unit(benchmark::kMillisecond);

void BM_ShowSpanningTree(benchmark::State& state)
{
    auto& g = generated();
    static const LineValues recorded;
    static const MatchedLine line({"show", "spanning-tree"}, recorded);
    std::size_t lines = 0;
    for (auto _ : state) {
        show::ShowRequest request{g.session, g.lab, line, "show Switch spanning-tree"};
        show::ShowText text;
        show::writeSpanningTree(request, text);
        lines = text.records.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["records"] = static_cast<double>(lines);
}
BENCHMARK(BM_ShowSpanningTree)->Unit(benchmark::kMillisecond);

} // namespace

// Defines main, so it has to stay outside the unnamed namespace.
BENCHMARK_MAIN();
