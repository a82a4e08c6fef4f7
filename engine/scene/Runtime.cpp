/*
 * Keeps the one runtime behind a global pointer, made by the first get() and deleted by destroy().
 */
#include "engine/scene/Runtime.h"

#include "engine/scene/Scene.h"

namespace eng {

namespace {
SceneRuntime* g_runtime = nullptr;
} // namespace

SceneRuntime* SceneRuntime::get()
{
    // After destroy() this makes a fresh runtime, so teardown code that must not revive it uses
    // peek().
    if (!g_runtime) g_runtime = new SceneRuntime();
    return g_runtime;
}

SceneRuntime* SceneRuntime::peek() { return g_runtime; }

void SceneRuntime::destroy()
{
    delete g_runtime;
    g_runtime = nullptr;
}

SceneRuntime::~SceneRuntime()
{
    actions_.clear();
    scheduler_.clear();
    events_.clear();
}

bool SceneRuntime::isInTransition() const { return running_ && running_->isTransition(); }

} // namespace eng
