/*
 * Keeps the process-wide application pointer, view factory and context attributes.
 */
#include "engine/stage/Application.h"

namespace eng {

namespace {
Application* g_app = nullptr;
View::Factory g_viewFactory;
ContextAttrs g_attrs;
} // namespace

Application::Application() { g_app = this; }
Application::~Application()
{
    // A newer application may have taken the slot since, and destroying an older one must not
    // clear it.
    if (g_app == this) g_app = nullptr;
}
Application* Application::getInstance() { return g_app; }

void View::setFactory(Factory f) { g_viewFactory = std::move(f); }
View* View::create(const std::string& name) { return g_viewFactory ? g_viewFactory(name) : nullptr; }
void View::setContextAttrs(const ContextAttrs& a) { g_attrs = a; }
ContextAttrs View::getContextAttrs() { return g_attrs; }

} // namespace eng
