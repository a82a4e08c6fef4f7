// The categories of the wardrobe and of the nail art whose odd items ask for
// a video until the first tap on one of them unlocks the whole category, for
// as long as the game runs (never saved).
#pragma once

namespace unlocks {

constexpr int kLocked = 0, kUnlocked = 2;

// A tap on item `item` (counted from 1) of a category whose unlock is
// `unlock`: true when the item is locked, and then the category is unlocked
// and the tap does nothing else (the screen asks for the video).
inline bool tapUnlocks(int item, int& unlock)
{
    if (item % 2 == 0 || unlock != kLocked) return false;
    unlock = kUnlocked;
    return true;
}

} // namespace unlocks
