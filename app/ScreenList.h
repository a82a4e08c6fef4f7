// Every screen class by name, for hosts that start on a chosen screen.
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
