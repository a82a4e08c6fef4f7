/*
 * Fits the design into a window, converts window points to design units and filters touches by
 * where they began. A host point goes through toDesign first, since LetterboxTouches compares in
 * design units.
 */
#include "engine/input/Letterbox.h"

#include <algorithm>

namespace eng {

Letterbox Letterbox::fit(float windowW, float windowH, const Size& design)
{
    Letterbox box;
    box.design = design;
    // Without a usable size the scale stays 1, so toDesign still has a divisor.
    if (windowW <= 0 || windowH <= 0 || design.width <= 0 || design.height <= 0) return box;
    // The smaller ratio lets both sides fit: 1920 x 1080 gives min(1.875, 1.40625), a picture 1440
    // wide with bars of 240.
    box.scale = std::min(windowW / design.width, windowH / design.height);
    box.origin = Vec2((windowW - design.width * box.scale) / 2, (windowH - design.height * box.scale) / 2);
    return box;
}

Vec2 Letterbox::toDesign(float windowX, float windowY) const
{
    return Vec2((windowX - origin.x) / scale, design.height - (windowY - origin.y) / scale);
}

bool LetterboxTouches::onPicture(const Vec2& p) const
{
    return p.x >= 0 && p.x <= design_.width && p.y >= 0 && p.y <= design_.height;
}

Vec2 LetterboxTouches::heldToPicture(const Vec2& p) const
{
    return Vec2(std::clamp(p.x, 0.0f, design_.width), std::clamp(p.y, 0.0f, design_.height));
}

std::optional<Vec2> LetterboxTouches::began(int id, const Vec2& p)
{
    if (!onPicture(p)) {
        gameTouches_.erase(id); // a finger whose end never came is over now
        return std::nullopt;
    }
    gameTouches_.insert(id);
    return p;
}

std::optional<Vec2> LetterboxTouches::moved(int id, const Vec2& p)
{
    if (!gameTouches_.count(id)) return std::nullopt;
    return heldToPicture(p);
}

std::optional<Vec2> LetterboxTouches::ended(int id, const Vec2& p)
{
    // The erase is also the test: it returns 0 for a finger that began in a bar.
    if (!gameTouches_.erase(id)) return std::nullopt;
    return heldToPicture(p);
}

void LetterboxTouches::clear() { gameTouches_.clear(); }

} // namespace eng
