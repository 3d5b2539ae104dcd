#pragma once
// The order in which a drag-and-drop question offers its options (drag into
// blanks, matching). The bank keeps the order once drawn: each option row
// holds, at its own place, the number of the option shown there.
#include <functional>
#include <vector>

namespace quillor::examwindow {

struct OptionRow {
    int number = 0;        // the row's number within its question
    int storedPlace = 0;   // the option number stored at this row's place; 0: none
};

// The option numbers to offer, in order. When the last row holds a stored
// place, the stored order (one entry per row, which may name no row); else a
// new random order of the distinct numbers, each drawn from those not yet
// taken (so the draw ends whatever numbers the rows carry), passed to
// `store(place, number)` with places from 1.
std::vector<int> optionOrder(const std::vector<OptionRow>& rows, const std::function<void(int place, int number)>& store);

} // namespace quillor::examwindow
