// The application object: sets up the view, the music and the first screen
// when launching has finished, and stops or restarts the frame loop when the
// app leaves or returns to the foreground.
#pragma once

#include "engine/stage/Application.h"

#include <functional>

namespace eng {
class Scene;
}

class GameApp : public eng::Application {
public:
    ~GameApp() override;
    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The scene run first; the loading screen unless a host asks for another
    // (the script host's `start CLASS`).
    static void setFirstSceneFactory(std::function<eng::Scene*()> factory);
};

// The native start-up hook: one debug log line under the tag "main", then a
// new GameApp in the static owning pointer (an earlier instance is deleted).
void mellowpaw_on_load(void* javaEnv);
GameApp* installedGameApp();
void mellowpaw_shutdown(); // deletes the GameApp (hosts call it at exit)
