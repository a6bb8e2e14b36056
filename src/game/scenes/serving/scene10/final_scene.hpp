#pragma once
// Places bite marks: copies of the scene's sprite mask "DepthMask", which cut
// the bitten pieces (drawn only outside masks) where the child bit them.

#include "platform/context.hpp"

class FinalScene {
public:
    // The table's area where a bite lands, all bounds exclusive (world units).
    static constexpr float kLeft = -2.4f, kRight = 2.4f, kBottom = -1.91f, kTop = 0.0f;

    explicit FinalScene(crumb::Context& ctx) : m_ctx(&ctx) {}

    static bool in_bite_area(float x, float y) {
        return y > kBottom && y < kTop && x > kLeft && x < kRight;
    }
    void AddMask(float x, float y);

private:
    crumb::Context* m_ctx;
};
