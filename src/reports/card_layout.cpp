/*
 * Adds up what the blocks need, compares it with the page, adjusts heights and spaces, and stacks
 * the results from the top down. Place i belongs to block i.
 */
#include "reports/card_layout.h"

#include <algorithm>

std::optional<std::vector<CardLayout::Place>> CardLayout::place(const std::vector<Block>& blocks, double pageHeight)
{
    std::vector<double> heights;
    std::vector<double> spaces;
    double natural = 0;
    double canShrink = 0;
    double canGrow = 0;
    double spacesGrow = 0;
    for (const Block& block : blocks) {
        heights.push_back(block.height);
        spaces.push_back(block.space);
        natural += block.height + block.space;
        canShrink += block.shrink + block.spaceShrink;
        canGrow += block.grow;
        spacesGrow += block.spaceGrow;
    }
    double spare = pageHeight - natural;
    if (spare < 0) {
        // A hair's allowance: the shares below are sums of products and may miss by
        // an ulp, which must not send a card to a second page.
        if (-spare > canShrink + 1e-9)
            return std::nullopt;
        // If 40 points can be given up and 10 are lacking, the share is 0.25 and each block and
        // space gives a quarter of what it can. With nothing to give, the share is 0 instead of a
        // division by zero.
        const double share = canShrink > 0 ? std::min(1.0, -spare / canShrink) : 0;
        for (size_t i = 0; i < blocks.size(); ++i) {
            heights[i] -= blocks[i].shrink * share;
            spaces[i] -= blocks[i].spaceShrink * share;
        }
        spare = 0;
    } else {
        if (canGrow > 0) {
            // With 50 points spare and 30 of growth, the share is 1 and 20 points are left for the
            // spaces.
            const double share = std::min(1.0, spare / canGrow);
            for (size_t i = 0; i < blocks.size(); ++i)
                heights[i] += blocks[i].grow * share;
            spare -= canGrow * share;
        }
        if (spacesGrow > 0) {
            for (size_t i = 0; i < blocks.size(); ++i)
                spaces[i] += spare * blocks[i].spaceGrow / spacesGrow;
        }
    }
    std::vector<Place> places;
    double y = 0;
    for (size_t i = 0; i < blocks.size(); ++i) {
        // The space lies above its block, so even the first block may start below the page's top.
        y += spaces[i];
        places.push_back({y, heights[i]});
        y += heights[i];
    }
    return places;
}
