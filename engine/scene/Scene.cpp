/*
 * Builds autoreleased scenes sized to the runtime's window and names each after the first child
 * that has a screen class.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Runtime.h"

namespace eng {

Scene::Scene()
{
    anchor_ = Vec2(0, 0);
    contentSize_ = SceneRuntime::get()->winSize();
}

Scene* Scene::create()
{
    Scene* s = new Scene();
    s->autorelease();
    return s;
}

std::string Scene::screenName() const
{
    for (const Node* c : children_)
        if (!c->getScreenClass().empty()) return c->getScreenClass();
    return "";
}

} // namespace eng
