// Which window touches belong to the game.
//
// A window shows the whole design letterboxed (render/Letterbox.h). A touch that
// begins in a bar is not the game's: it is dropped, with its moves and its
// end. A touch that begins on the picture stays the game's to its end; where
// the finger slides out into a bar its points are held to the picture's edge.
// The game so never sees a point outside its design area (where off-screen
// objects wait, such as the wardrobe's parked buttons), and a tool dragged
// off the picture stays in sight at the edge the finger crossed.
// Used by the window host and the browser host. Depends on base/ and
// render/Letterbox.
#pragma once

#include "engine/base/Types.h"
#include "engine/render/Letterbox.h"

#include <optional>
#include <set>

namespace eng {

// Sorts window touches, given in design units, into the game's and the bars'.
class LetterboxTouches {
public:
    explicit LetterboxTouches(const Size& design = Size(1024, 768)) : design_(design) {}

    // Each gives the point to hand the game, or nothing when the event is dropped.
    std::optional<Vec2> began(int id, const Vec2& p);
    std::optional<Vec2> moved(int id, const Vec2& p);
    std::optional<Vec2> ended(int id, const Vec2& p); // a cancel too
    void clear();                                     // every finger lifted

    bool onPicture(const Vec2& p) const; // the edges included
    Vec2 heldToPicture(const Vec2& p) const;

private:
    Size design_;
    std::set<int> gameTouches_; // fingers that began on the picture and are still down
};

} // namespace eng
