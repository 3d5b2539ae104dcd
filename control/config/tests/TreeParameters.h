#pragma once
// The parameters (set(...)) that the rows of the shipped command tree hand to
// some handlers, walked row by row for the names no lookup knows.
#include "CommandTables.h"
#include "Lab.h"
#include "LabAccess.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrun::testing {

struct HandedParameters {
    int handedOver = 0;                 // parameters the handlers are handed
    std::vector<std::string> unknown;   // "table row n (handler): name" for each the lookup refuses
};

inline HandedParameters parametersHandedTo(const Lab& lab, const std::function<bool(std::string_view)>& handlerTakes,
                                           const std::function<bool(const std::string&)>& known)
{
    HandedParameters found;
    const HandlerNames handlers = readHandlerNames(testDatabase(lab));
    for (int level = 0; level < kTreeLevels; ++level)
        for (const TreeRow& row : allTreeRows(testDatabase(lab), level)) {
            const auto handler = handlers[level].find(row.index);
            if (handler == handlers[level].end() || !handlerTakes(handler->second)) continue;
            for (int k = 0; k < row.paramCount && k < 4; ++k, ++found.handedOver)
                if (!known(row.params[k]))
                    found.unknown.push_back(treeTableName(level) + " row " + std::to_string(row.index) + " ("
                                            + handler->second + "): " + row.params[k]);
        }
    return found;
}

} // namespace kestrun::testing
