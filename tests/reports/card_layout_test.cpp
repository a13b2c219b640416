#include "reports/card_layout.h"

#include <cctype>
#include <gtest/gtest.h>

namespace {

struct LayoutCase {
    const char* name;
    double page;
    bool fits;
    bool endsOnFoot;
};

// Three blocks: a heading that neither grows nor shrinks, a table that gives up to 40
// or takes 60 more, and a footer that takes 20 more, with spaces above the last two.
const std::vector<CardLayout::Block> kBlocks{
    {100, 0, 0, 0, 0, 0}, {300, 40, 60, 10, 6, 1}, {50, 0, 20, 20, 10, 3}};  // natural 480

class CardLayoutPlace : public ::testing::TestWithParam<LayoutCase> {};

// Whatever the page, the blocks keep their order without overlapping, each within
// what it may give or take, and they end on the page's foot when the spaces may grow;
// a page shorter than all they can give up gets no layout (the card flows instead).
TEST_P(CardLayoutPlace, BlocksShareThePage)
{
    const std::optional<std::vector<CardLayout::Place>> places = CardLayout::place(kBlocks, GetParam().page);
    ASSERT_EQ(places.has_value(), GetParam().fits);
    if (!places)
        return;
    ASSERT_EQ(places->size(), kBlocks.size());
    double reached = 0;
    for (size_t i = 0; i < kBlocks.size(); ++i) {
        const CardLayout::Place& place = (*places)[i];
        const double space = place.top - reached;
        EXPECT_GE(space, kBlocks[i].space - kBlocks[i].spaceShrink - 1e-9) << i;
        EXPECT_GE(place.height, kBlocks[i].height - kBlocks[i].shrink - 1e-9) << i;
        EXPECT_LE(place.height, kBlocks[i].height + kBlocks[i].grow + 1e-9) << i;
        reached = place.top + place.height;
    }
    EXPECT_LE(reached, GetParam().page + 1e-9);
    if (GetParam().endsOnFoot) {
        EXPECT_NEAR(reached, GetParam().page, 1e-9);
    }
    // The blocks grow before the spaces do: spaces beyond their natural size only once
    // every block has all it can use.
    const bool spacesGrew =
        (*places)[1].top > 100 + 10 + 1e-9 || (*places)[2].top - (*places)[1].top - (*places)[1].height > 20 + 1e-9;
    if (spacesGrew) {
        EXPECT_NEAR((*places)[1].height, 360, 1e-9);
        EXPECT_NEAR((*places)[2].height, 70, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, CardLayoutPlace,
                         ::testing::Values(LayoutCase{"natural", 480, true, true},
                                           LayoutCase{"room for the blocks to grow", 520, true, true},
                                           LayoutCase{"room for the spaces too", 800, true, true},
                                           LayoutCase{"short", 450, true, true},
                                           LayoutCase{"as short as it can be", 424, true, true},
                                           LayoutCase{"too short", 423, false, false}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// Without a space that may grow, the room left once the blocks have grown stays under
// the last block.
TEST(CardLayout, WithoutSpacesToGrowTheRoomStaysAtTheFoot)
{
    const std::optional<std::vector<CardLayout::Place>> places =
        CardLayout::place({{100, 0, 10, 0, 0, 0}, {50, 0, 0, 10, 0, 0}}, 400);
    ASSERT_TRUE(places.has_value());
    EXPECT_DOUBLE_EQ((*places)[0].height, 110);
    EXPECT_DOUBLE_EQ((*places)[1].top, 120);
    EXPECT_DOUBLE_EQ((*places)[1].top + (*places)[1].height, 170);
}

}  // namespace
