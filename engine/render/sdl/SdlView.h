// Views over the SDL2 renderer that the hosts hand to the stage (both
// autoreleased, like every create). No SDL header needed to ask for one.
#pragma once

#include <string>

struct SDL_Window;

namespace eng {

class View;

View* makeOffscreenView(const std::string& name);
View* makeWindowView(const std::string& name, SDL_Window* window);

} // namespace eng
