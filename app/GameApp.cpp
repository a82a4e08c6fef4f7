/*
 * Owns the single GameApp and, at launch, sets up the view and music, hands over the exit popup's
 * factory and runs the first scene. The owning pointer and the first-scene factory are file-level
 * statics, so the factory can be set before a GameApp exists. Ads are asked for after the first
 * scene has been handed to the stage.
 */
#include "app/GameApp.h"

#include "app/ScreenList.h"
#include "bridge/AdBridge.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/render/View.h"
#include "engine/scene/Scene.h"
#include "engine/stage/Stage.h"

#include <memory>

namespace {
std::unique_ptr<GameApp> g_app;
std::function<eng::Scene*()> g_firstScene;
} // namespace

void mellowpaw_on_load(void* javaEnv)
{
    (void)javaEnv;
    eng::logWrite(eng::LogLevel::Debug, "main", "mellowpaw_on_load: installing the game");
    g_app.reset(); // the earlier instance goes first: one GameApp at a time
    g_app = std::make_unique<GameApp>();
}

// Null until mellowpaw_on_load has run and again after mellowpaw_shutdown; ownership stays with
// g_app.
GameApp* installedGameApp() { return g_app.get(); }
void mellowpaw_shutdown() { g_app.reset(); }

GameApp::~GameApp() = default;

void GameApp::setFirstSceneFactory(std::function<eng::Scene*()> factory) { g_firstScene = std::move(factory); }

void GameApp::initGLContextAttrs()
{
    eng::ContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    eng::View::setContextAttrs(attrs);
}

bool GameApp::applicationDidFinishLaunching()
{
    eng::Stage* stage = eng::Stage::getInstance();
    // A view the stage already has is kept.
    if (!stage->getView()) {
        if (eng::View* view = eng::View::create("mellowpaw_salon")) stage->setView(view);
    }
    stage->setDesignResolutionSize(1024, 768, eng::ResolutionPolicy::SHOW_ALL);

    eng::Audio* audio = eng::Audio::get();
    audio->playBackgroundMusic("background5.mp3", true);
    audio->setBackgroundMusicVolume(0.2f);
    audio->setEffectsVolume(1.0f);

    installScreens();
    // The factory is read just once, here, so it must be set before launching finishes.
    stage->runWithScene(g_firstScene ? g_firstScene() : createSceneByName("Loading_Screen"));

    AdBridge::Show_interstitial_Cross_Promotion();
    AdBridge::Show_Banner_Top();
    return true;
}

void GameApp::applicationDidEnterBackground() { eng::Stage::getInstance()->stopAnimation(); }
void GameApp::applicationWillEnterForeground() { eng::Stage::getInstance()->startAnimation(); }
