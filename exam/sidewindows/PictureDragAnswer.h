#pragma once
// The answer of a picture drag-and-drop question, without widgets: the order
// in which the options are offered (drawn once and stored, so the question
// shows the same order until the next save), what a save stores for the
// placeholders, the right answers for Show Answer and the review, and whether
// the stored placement is right.
#include "bank/SideWindowQueries.h"

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace quillor::sidewindows {

// An option as the pool shows it.
struct ShownOption {
    int number = 0;
    std::string text;
};

struct OfferedOptions {
    std::vector<ShownOption> shown;   // in display order; a repeated text is shown once
    std::vector<int> newOrder;        // a freshly drawn order to store; empty when the stored one served
};
// The offered rows' numbers run from the first to the last offered row. When
// the last offered row holds no stored order a random permutation of them is
// drawn (a shuffle: no draw is ever repeated); else the stored order is used.
OfferedOptions offeredOptions(const std::vector<quillor::bank::DragRow>& rows, std::mt19937& random);

// What a placeholder holds on screen.
struct PlaceholderState {
    bool holdsOption = false;
    std::string caption;
    int option = 0;   // the number of the option dropped on it
};
// The value to store for placeholders 1..n (n = offered rows): 0 when empty;
// the row's own number when the placeholder shows the text of its own row;
// else the number of the option dropped on it. Placeholders beyond `states`
// count as empty.
std::vector<int> placementToStore(const std::vector<quillor::bank::DragRow>& rows, const std::vector<PlaceholderState>& states);

// The right answer of placeholder i (1..m, m = rows with a right option):
// the text of the row whose right option is i; empty when none is.
std::vector<std::string> rightAnswersByPlaceholder(const std::vector<quillor::bank::DragRow>& rows);
// The texts of the placeholder rows (right option not 0) in row order, for
// the correct-answer picture.
std::vector<std::string> placeholderRowAnswers(const std::vector<quillor::bank::DragRow>& rows);
// True when every placeholder row holds its right option.
bool placementAllCorrect(const std::vector<quillor::bank::DragRow>& rows);
// The text of the row numbered `number`, if any.
std::optional<std::string> rowText(const std::vector<quillor::bank::DragRow>& rows, int number);

} // namespace quillor::sidewindows
