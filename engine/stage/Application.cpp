/*
 * Tracks the current Application: construction registers it, and destruction clears the pointer
 * only if it still names that object.
 */
#include "engine/stage/Application.h"

namespace eng {

namespace {
Application* g_app = nullptr;
} // namespace

Application::Application() { g_app = this; }
Application::~Application()
{
    if (g_app == this) g_app = nullptr;
}
Application* Application::getInstance() { return g_app; }

} // namespace eng
