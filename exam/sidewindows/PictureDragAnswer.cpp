/*
 * Works out the option order, the values to save and the correct answers of a picture drag
 * question from its bank rows. The functions keep no state and do not write to the rows; the
 * caller stores a new order or placement itself. A row can play two parts: as an offered option,
 * and as a placeholder when its right option is not 0.
 */
#include "sidewindows/PictureDragAnswer.h"

#include "text/Text.h"

#include <algorithm>
#include <numeric>

namespace quillor::sidewindows {

std::optional<std::string> rowText(const std::vector<quillor::bank::DragRow>& rows, int number)
{
    for (const auto& r : rows)
        if (r.number == number) return r.text;
    return std::nullopt;
}

OfferedOptions offeredOptions(const std::vector<quillor::bank::DragRow>& rows, std::mt19937& random)
{
    std::vector<const quillor::bank::DragRow*> offered;
    for (const auto& r : rows)
        if (r.offered) offered.push_back(&r);
    OfferedOptions out;
    if (offered.empty()) return out;

    std::vector<int> order;
    // The last offered row alone decides whether a stored order is in force. Without one, offered
    // rows numbered 3 to 6 give the list 3, 4, 5, 6, which is then shuffled; max() keeps the size
    // from going negative if the numbers run backwards.
    if (offered.back()->storedOrder == 0) {
        const int first = offered.front()->number;
        const int last = offered.back()->number;
        order.resize(static_cast<std::size_t>(std::max(0, last - first + 1)));
        std::iota(order.begin(), order.end(), first);
        std::shuffle(order.begin(), order.end(), random);
        out.newOrder = order;
    } else {
        for (const auto* r : offered) order.push_back(r->storedOrder);
    }
    for (int number : order) {
        const auto it = std::find_if(offered.begin(), offered.end(), [&](const auto* r) { return r->number == number; });
        // A number in the order that belongs to no offered row, such as a gap in the numbering, is
        // passed over.
        if (it == offered.end()) continue;
        const bool shown = std::any_of(out.shown.begin(), out.shown.end(),
                                       [&](const ShownOption& o) { return platform::text::trimBlanks(o.text) == (*it)->text; });
        if (!shown) out.shown.push_back({number, (*it)->text});
    }
    return out;
}

std::vector<int> placementToStore(const std::vector<quillor::bank::DragRow>& rows, const std::vector<PlaceholderState>& states)
{
    std::vector<int> out;
    // Counts offered rows, not all rows: with rows offered, not offered, offered, the third row
    // belongs to states[1].
    std::size_t j = 0;
    for (const auto& r : rows) {
        if (!r.offered) continue;
        const PlaceholderState* s = j < states.size() ? &states[j] : nullptr;
        if (!s || !s->holdsOption) out.push_back(0);
        else if (s->caption == r.text) out.push_back(r.number);
        else out.push_back(s->option);
        ++j;
    }
    return out;
}

std::vector<std::string> rightAnswersByPlaceholder(const std::vector<quillor::bank::DragRow>& rows)
{
    const auto m = std::count_if(rows.begin(), rows.end(), [](const auto& r) { return r.rightOption != 0; });
    std::vector<std::string> out(static_cast<std::size_t>(m));
    // Right options count from 1 and the vector from 0, so right option 2 fills out[1]. The range
    // test keeps a number above m from writing past the end; that slot's text stays empty.
    for (const auto& r : rows)
        if (r.rightOption >= 1 && r.rightOption <= m) out[static_cast<std::size_t>(r.rightOption - 1)] = r.text;
    return out;
}

std::vector<std::string> placeholderRowAnswers(const std::vector<quillor::bank::DragRow>& rows)
{
    std::vector<std::string> out;
    // Keeps row order, unlike rightAnswersByPlaceholder: rows A and B with right options 2 and 1
    // give A, B here and B, A there.
    for (const auto& r : rows)
        if (r.rightOption != 0) out.push_back(r.text);
    return out;
}

bool placementAllCorrect(const std::vector<quillor::bank::DragRow>& rows)
{
    // Rows that are no placeholder pass. An empty placeholder has placed 0, which differs from its
    // right option, so it fails the whole answer.
    return std::all_of(rows.begin(), rows.end(),
                       [](const auto& r) { return r.rightOption == 0 || r.placed == r.rightOption; });
}

} // namespace quillor::sidewindows
