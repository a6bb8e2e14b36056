#pragma once
// Places bite marks: copies of the scene's sprite mask "DepthMask", which cut
// the bitten pieces (drawn only outside masks) where the child bit them.

#include "game/scenes/serving/cake_top.hpp"
#include "platform/context.hpp"

class FinalScene {
public:
    // The table's area where a bite lands, all bounds exclusive (world units).
    static constexpr float kLeft = cake_top::kBiteArea.left, kRight = cake_top::kBiteArea.right;
    static constexpr float kBottom = cake_top::kBiteArea.bottom, kTop = cake_top::kBiteArea.top;

    explicit FinalScene(crumb::Context& ctx) : m_ctx(&ctx) {}

    static bool in_bite_area(float x, float y) {
        return y > kBottom && y < kTop && x > kLeft && x < kRight;
    }
    void AddMask(float x, float y);

private:
    crumb::Context* m_ctx;
};
