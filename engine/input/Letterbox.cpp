/*
 * Each finger is sorted once, in began, by putting its id in gameTouches_ or taking it out; moved
 * and ended then look just at that set, so where the finger goes later cannot change whose touch
 * it is.
 */
#include "engine/input/Letterbox.h"

#include <algorithm>

namespace eng {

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
    // erase returns how many ids it removed, so this line both tests and forgets the finger.
    if (!gameTouches_.erase(id)) return std::nullopt;
    return heldToPicture(p);
}

void LetterboxTouches::clear() { gameTouches_.clear(); }

} // namespace eng
