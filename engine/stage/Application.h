// The application callbacks a host drives. The view the game creates is the
// render module's (render/View.h). Depends on nothing.
#pragma once

namespace eng {

class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance(); // the latest constructed, not yet destroyed

    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

} // namespace eng
