// The composition root: the one registry of every screen class by name. Hosts
// start on a chosen screen through it, the activity chooser starts each
// activity through it, and it hands the frame the exit popup's factory.
#pragma once

#include <string>
#include <vector>

namespace eng {
class Scene;
}

// A new scene of the named screen; null for an unknown name or for the exit
// popup, which only ever lies over another screen.
eng::Scene* createSceneByName(const std::string& className);
const std::vector<std::string>& screenClassNames(); // every screen class, popup included

// Gives the frame what it cannot know by itself (how the exit popup is made).
// The game calls it as it launches; a test that builds screens in its own
// process calls it first.
void installScreens();
