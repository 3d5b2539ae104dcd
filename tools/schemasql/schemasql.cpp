// Build-time tool: writes the statements that make every table of the
// simulator database, as the store declares them (Schema.h), so that the
// database's tables have one declaration.
//   schemasql <out.sql>
// The file is written beside and renamed into place, so a failed build never
// leaves half of it behind.
#include "DeclaredTables.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: schemasql <out.sql>\n");
        return 2;
    }
    const std::string out = argv[1];
    const std::string tmp = out + ".writing";
    {
        std::ofstream file(tmp, std::ios::binary | std::ios::trunc);
        file << "-- Every table of the simulator database, empty, as the store declares them.\n"
             << kestrun::declaredTablesScript();
        if (!file) {
            std::fprintf(stderr, "schemasql: cannot write %s\n", tmp.c_str());
            return 1;
        }
    }
    if (std::rename(tmp.c_str(), out.c_str()) != 0) {
        std::fprintf(stderr, "schemasql: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
