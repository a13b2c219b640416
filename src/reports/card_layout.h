#pragma once

#include <optional>
#include <vector>

// How the blocks of one report card share the height of its page, in points. Each
// block has the height it takes at its natural size, how much less it can do with
// when the page is short (a table's padding, the chart) and how much more it can use
// well when the page has room (taller rows, a larger chart, room to sign); likewise
// the space above it. Blocks keep their order and never overlap.
//
// With room to spare, the blocks grow first, each in proportion to what it can use,
// up to that; then the spaces above them take the rest in proportion to their
// `spaceGrow` (a block that stays close to the one above has little or none), so the
// last block ends on the foot of the page. Only when no space may grow does the room
// stay under the last block. When the page is short, blocks and spaces give up what
// they can, each in proportion to that. No value when the blocks do not fit even so.
class CardLayout {
public:
    struct Block {
        double height = 0;
        double shrink = 0;  // at most this much less
        double grow = 0;    // at most this much more
        double space = 0;   // above the block
        double spaceShrink = 0;
        double spaceGrow = 0;  // its share of the room left once the blocks have grown
    };
    struct Place {
        double top = 0;
        double height = 0;
    };

    static std::optional<std::vector<Place>> place(const std::vector<Block>& blocks, double pageHeight);
};
