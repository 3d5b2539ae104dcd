/*
 * Replays the order the rows already hold, or draws a new one without repeats and hands it to the
 * caller to keep.
 */
#include "examwindow/OptionOrder.h"

#include "bank/RandomDraw.h"

#include <algorithm>

namespace quillor::examwindow {

std::vector<int> optionOrder(const std::vector<OptionRow>& rows, const std::function<void(int place, int number)>& store)
{
    std::vector<int> order;
    if (rows.empty()) return order;
    if (rows.back().storedPlace != 0) {
        for (const auto& r : rows) order.push_back(r.storedPlace);
        return order;
    }
    // Rows sharing a number count once, so a new order can be shorter than the rows.
    std::vector<int> numbers;
    for (const auto& r : rows)
        if (std::find(numbers.begin(), numbers.end(), r.number) == numbers.end()) numbers.push_back(r.number);
    while (!numbers.empty()) {
        const int i = quillor::bank::drawBetween(0, static_cast<int>(numbers.size()) - 1);
        order.push_back(numbers[static_cast<std::size_t>(i)]);
        numbers.erase(numbers.begin() + i);
    }
    // The order {2, 3, 1} gives store(1, 2), store(2, 3), store(3, 1).
    for (std::size_t place = 0; place < order.size(); ++place) store(static_cast<int>(place + 1), order[place]);
    return order;
}

} // namespace quillor::examwindow
