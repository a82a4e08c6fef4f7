// A window drawn by our software renderer: for machines where SDL can give
// the window no renderer on a GPU. Each finished frame is copied into the
// window's own surface (SDL's framebuffer for it), or, where the video
// driver has none, handed to SDL's software renderer as a texture.
#pragma once

#include <string>

struct SDL_Window;

namespace eng {
class View;
}

// A view (autoreleased) whose frames the software renderer draws at the
// window's pixel size and shows in the window; null when the window can
// show nothing this way.
eng::View* makeSoftWindowView(const std::string& name, SDL_Window* window);
