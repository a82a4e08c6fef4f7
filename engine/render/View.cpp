/*
 * Holds one view factory and one set of context attributes for the program; create() gives null
 * until a factory is set.
 */
#include "engine/render/View.h"

namespace eng {

namespace {
View::Factory g_viewFactory;
ContextAttrs g_attrs;
} // namespace

View::Factory View::setFactory(Factory f)
{
    Factory before = std::move(g_viewFactory);
    g_viewFactory = std::move(f);
    return before;
}
View* View::create(const std::string& name) { return g_viewFactory ? g_viewFactory(name) : nullptr; }
void View::setContextAttrs(const ContextAttrs& a) { g_attrs = a; }
ContextAttrs View::getContextAttrs() { return g_attrs; }

} // namespace eng
