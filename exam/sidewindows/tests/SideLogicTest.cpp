// The logic of the picture drag-and-drop and exhibit windows without widgets.
#include "sidewindows/ExhibitPlacement.h"
#include "sidewindows/PictureDragAnswer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace quillor::sidewindows;
using quillor::bank::DragRow;

// Rows 1..n offered; placeholders 1..m with their own option right.
std::vector<DragRow> rows(int n, int m)
{
    std::vector<DragRow> out;
    // rows(5, 3) gives options 1 to 5 whose right options are 1, 2, 3, 0, 0, with no order stored
    // and nothing placed yet.
    for (int k = 1; k <= n; ++k) out.push_back({k, "Option " + std::to_string(k), true, 0, 0, k <= m ? k : 0});
    return out;
}

TEST(PictureDragOrder, DrawsAPermutationOnceAndThenKeepsIt)
{
    auto r = rows(5, 3);
    std::mt19937 random(7);
    const OfferedOptions first = offeredOptions(r, random);
    ASSERT_EQ(first.newOrder.size(), 5u);
    // Sorting a copy shows that each number from 1 to 5 is drawn exactly once without fixing the
    // sequence, which may differ between standard libraries even with the same seed.
    auto sorted = first.newOrder;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5}));
    ASSERT_EQ(first.shown.size(), 5u);
    // The stored value belongs to the position, not to the option: row 1 keeps the number of the
    // option shown first. If the draw begins with 3, row 1 stores 3 and option 3 leads the next
    // time.
    for (std::size_t i = 0; i < 5; ++i) r[i].storedOrder = first.newOrder[i];
    const OfferedOptions again = offeredOptions(r, random);
    // An empty newOrder means that the stored order was used and there is nothing to write back.
    EXPECT_TRUE(again.newOrder.empty());
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(again.shown[i].number, first.newOrder[i]);
}

TEST(PictureDragOrder, ARepeatedTextIsOfferedOnce)
{
    auto r = rows(4, 4);
    r[3].text = r[1].text;   // options 2 and 4 read alike
    for (std::size_t i = 0; i < 4; ++i) r[i].storedOrder = static_cast<int>(4 - i);   // 4, 3, 2, 1
    std::mt19937 random(1);
    const auto offered = offeredOptions(r, random);
    ASSERT_EQ(offered.shown.size(), 3u);
    // The stored order is 4, 3, 2, 1. Option 4 comes first and stays, option 2 has the same text
    // and is left out, so 4, 3 and 1 are shown.
    EXPECT_EQ(offered.shown[0].number, 4);   // the first of the two in the order
}

TEST(PictureDragSave, StoresWhatEachPlaceholderShows)
{
    auto r = rows(6, 4);
    r[3].text = r[1].text;   // option 4 reads like option 2
    struct Case {
        const char* name;
        std::vector<PlaceholderState> states;
        std::vector<int> expected;
    };
    const PlaceholderState empty{};
    // The result has one entry for each of the six rows, although there are four placeholders; the
    // rest stay 0. When placeholder 4 shows option 2, whose text equals that of option 4, its own
    // number 4 is stored, so the answer counts as right.
    const std::vector<Case> cases = {
        {"nothing placed", {empty, empty, empty, empty}, {0, 0, 0, 0, 0, 0}},
        {"own option", {{true, "Option 1", 1}, empty, empty, empty}, {1, 0, 0, 0, 0, 0}},
        {"another option", {{true, "Option 3", 3}, empty, empty, empty}, {3, 0, 0, 0, 0, 0}},
        {"same text as its own", {empty, empty, empty, {true, "Option 2", 2}}, {0, 0, 0, 4, 0, 0}},
        {"one option on two placeholders", {{true, "Option 5", 5}, {true, "Option 5", 5}, empty, empty},
         {5, 5, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(placementToStore(r, c.states), c.expected) << c.name;
}

TEST(PictureDragSave, RightAnswersAndVerdict)
{
    auto r = rows(5, 3);
    EXPECT_EQ(rightAnswersByPlaceholder(r), (std::vector<std::string>{"Option 1", "Option 2", "Option 3"}));
    EXPECT_EQ(placeholderRowAnswers(r).size(), 3u);
    EXPECT_FALSE(placementAllCorrect(r));
    for (int k = 0; k < 3; ++k) r[static_cast<std::size_t>(k)].placed = k + 1;
    EXPECT_TRUE(placementAllCorrect(r));
    r[4].placed = 2;   // a row that is no placeholder does not count
    EXPECT_TRUE(placementAllCorrect(r));
    // An empty placeholder is wrong, not skipped: with 1, 0, 3 placed the verdict turns false.
    r[1].placed = 0;
    EXPECT_FALSE(placementAllCorrect(r));
    // Without any placeholder there is nothing to get wrong, so the verdict is true.
    EXPECT_TRUE(placementAllCorrect(rows(3, 0)));
}

TEST(ExhibitPlacement, CentresAndScrollsAsTheViewportNeeds)
{
    // Sizes are in twips. A picture higher than the viewport is centred and then moved down by
    // 1000: at H + 4000 the centred top is -2000, the result -1000, and the scroll limit 10375 -
    // 1000 - 361 = 9014. The width is centred without that shift, so W + 2000 gives a left of
    // -1000 and a limit of 10854.
    constexpr int W = 10215, H = 6375;
    struct Case {
        const char* name;
        int width, height;
        int left, top;
        std::optional<int> vmax, hmax;
    };
    const Case cases[] = {
        {"smaller", 4000, 3000, (W - 4000) / 2, (H - 3000) / 2, std::nullopt, std::nullopt},
        {"exactly as high", 4000, H, (W - 4000) / 2, 0, std::nullopt, std::nullopt},
        {"2000 higher", 4000, H + 2000, (W - 4000) / 2, 0, H + 2000 - 361, std::nullopt},
        {"4000 higher", 4000, H + 4000, (W - 4000) / 2, -1000, H + 4000 - 1000 - 361, std::nullopt},
        {"2000 wider", W + 2000, 3000, -1000, (H - 3000) / 2, std::nullopt, W + 2000 - 1000 - 361},
        {"beyond 16 bits", 40000, 40000, (W - 40000) / 2, (H - 40000) / 2 + 1000,
         40000 + (H - 40000) / 2 + 1000 - 361, 40000 + (W - 40000) / 2 - 361},
    };
    for (const auto& c : cases) {
        const auto p = placeExhibit(W, H, c.width, c.height);
        EXPECT_EQ(p.left, c.left) << c.name;
        EXPECT_EQ(p.top, c.top) << c.name;
        EXPECT_EQ(p.verticalMax, c.vmax) << c.name;
        EXPECT_EQ(p.horizontalMax, c.hmax) << c.name;
    }
    // The two bars map differently at these values: the left edge is the negated bar position,
    // while the top lies 220 below it (-360 + 220 = -140).
    EXPECT_EQ(exhibitTopAt(360), -140);
    EXPECT_EQ(exhibitLeftAt(500), -500);
}

} // namespace
