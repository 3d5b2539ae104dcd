// Build-time tool: compiles the command-tree text into SQL for the simulator
// database.   cmdtree <out.sql> <file.tree>...
// A fault in the text fails the build with its file and line.
#include "CmdTreeCompiler.h"

#include <cstdio>
#include <fstream>
#include <sstream>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: cmdtree <out.sql> <file.tree>...\n");
        return 2;
    }
    std::vector<cmdtree::SourceFile> sources;
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cmdtree: cannot read %s\n", argv[i]);
            return 1;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        sources.push_back({argv[i], ss.str()});
    }
    if (sources.empty()) {
        std::fprintf(stderr, "cmdtree: no tree source given\n");
        return 1;
    }
    std::string sql;
    try {
        sql = cmdtree::compileToSql(sources);
    } catch (const cmdtree::CompileError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::string out = argv[1];
    std::string tmp = out + ".tmp";
    {
        std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
        o << sql;
        if (!o) {
            std::fprintf(stderr, "cmdtree: cannot write %s\n", tmp.c_str());
            return 1;
        }
    }
    if (std::rename(tmp.c_str(), out.c_str()) != 0) {
        std::fprintf(stderr, "cmdtree: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
