#pragma once

// Where an Admob banner goes (the name TopCcenter is the game's own).
enum class BannerPosition {
    TopSmart = 0,
    BottomSmart = 1,
    TopLeft = 2,
    TopCcenter = 3,
    TopRight = 4,
    BottomLeft = 5,
    BottomRight = 6,
    BottomCenter = 7,
};
