// Views over the SDL2 renderer that the hosts hand to the stage (both
// autoreleased, like every create). No SDL header needed to ask for one.
#pragma once

#include <string>

struct SDL_Window;

namespace eng {

class View;

// Draws the 1024 x 768 design screen into width x height pixels (letterboxed
// when not 4:3); screenshots are taken at that pixel size.
View* makeOffscreenView(const std::string& name, int width = 1024, int height = 768);
// gpuOnly: null unless the renderer SDL gives the window draws on a GPU.
View* makeWindowView(const std::string& name, SDL_Window* window, bool gpuOnly = false);

} // namespace eng
