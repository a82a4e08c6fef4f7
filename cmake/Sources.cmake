# Every C++ file of the tree, headers too, in the list of the library or
# program it belongs to: a new file goes into its list here. The test
# build.source_lists fails while a file of the tree is in no list (or a list
# names a file that is gone), so nothing escapes the build, the include
# rule, the formatting check or clang-tidy unseen. One file a line, sorted,
# so that two people adding files rarely touch the same line.
#
# The browser build's lists are here too (cmake/Web.cmake uses them), so the
# desktop build's check sees them.

# Sets NAME to the files and adds them to the union the checks read.
function(mp_sources name)
  set(${name} ${ARGN} PARENT_SCOPE)
  set_property(GLOBAL APPEND PROPERTY MP_LISTED_SOURCES ${ARGN})
endfunction()

# --- the engine's platform-free core, a list a module ---------------------------
mp_sources(ENG_BASE_SOURCES
  engine/base/Image.h
  engine/base/Installed.h
  engine/base/Log.cpp
  engine/base/Log.h
  engine/base/Random.cpp
  engine/base/Random.h
  engine/base/Ref.cpp
  engine/base/Ref.h
  engine/base/Trace.cpp
  engine/base/Trace.h
  engine/base/Types.cpp
  engine/base/Types.h)

mp_sources(ENG_JAVA_SOURCES
  engine/java/JavaCall.cpp
  engine/java/JavaCall.h)

mp_sources(ENG_ASSETS_SOURCES
  engine/assets/Assets.cpp
  engine/assets/Assets.h
  engine/assets/Density.cpp
  engine/assets/Density.h
  engine/assets/ImageCodec.cpp
  engine/assets/ImageCodec.h
  engine/assets/Inflate.cpp
  engine/assets/Plist.cpp
  engine/assets/Plist.h
  engine/assets/TextureCache.cpp
  engine/assets/TextureCache.h)

mp_sources(ENG_AUDIO_SOURCES
  engine/audio/Audio.cpp
  engine/audio/Audio.h
  engine/audio/record/RecordAudio.cpp
  engine/audio/record/RecordAudio.h)

mp_sources(ENG_TEXT_SOURCES
  engine/text/Font.cpp
  engine/text/Font.h)

mp_sources(ENG_RENDER_SOURCES
  engine/render/Coverage.cpp
  engine/render/Coverage.h
  engine/render/DrawRecorder.cpp
  engine/render/DrawRecorder.h
  engine/render/Frames.cpp
  engine/render/Frames.h
  engine/render/Letterbox.cpp
  engine/render/Letterbox.h
  engine/render/OwnedRendererView.h
  engine/render/Renderer.cpp
  engine/render/Renderer.h
  engine/render/TextureBinding.cpp
  engine/render/TextureBinding.h
  engine/render/UploadPlan.cpp
  engine/render/UploadPlan.h
  engine/render/View.cpp
  engine/render/View.h)

mp_sources(ENG_SCENE_SOURCES
  engine/scene/ActionManager.cpp
  engine/scene/ActionManager.h
  engine/scene/Button.cpp
  engine/scene/Button.h
  engine/scene/GridNode.cpp
  engine/scene/GridNode.h
  engine/scene/Label.cpp
  engine/scene/Label.h
  engine/scene/Layer.cpp
  engine/scene/Layer.h
  engine/scene/Node.cpp
  engine/scene/Node.h
  engine/scene/ParticleSystem.cpp
  engine/scene/ParticleSystem.h
  engine/scene/Runtime.cpp
  engine/scene/Runtime.h
  engine/scene/Scene.cpp
  engine/scene/Scene.h
  engine/scene/Scheduler.cpp
  engine/scene/Scheduler.h
  engine/scene/Sprite.cpp
  engine/scene/Sprite.h
  engine/scene/Touch.cpp
  engine/scene/Touch.h)

mp_sources(ENG_ACTION_SOURCES
  engine/action/Action.cpp
  engine/action/Action.h
  engine/action/Waves3D.cpp)

mp_sources(ENG_INPUT_SOURCES
  engine/input/Letterbox.cpp
  engine/input/Letterbox.h)

mp_sources(ENG_STAGE_SOURCES
  engine/stage/Application.cpp
  engine/stage/Application.h
  engine/stage/Backends.cpp
  engine/stage/Backends.h
  engine/stage/Stage.cpp
  engine/stage/Stage.h
  engine/stage/Transition.cpp
  engine/stage/Transition.h)

# --- the engine's platform backends ------------------------------------------------
mp_sources(ENG_SDL_SOURCES
  engine/assets/sdl/SdlImageCodec.cpp
  engine/assets/sdl/SdlImageCodec.h
  engine/audio/sdl/SdlAudio.cpp
  engine/audio/sdl/SdlAudio.h
  engine/render/sdl/SdlRenderer.cpp
  engine/render/sdl/SdlRenderer.h
  engine/render/sdl/SdlView.h
  engine/text/sdl/SdlFont.cpp
  engine/text/sdl/SdlFont.h)

mp_sources(ENG_SOFT_SOURCES
  engine/render/soft/Raster.cpp
  engine/render/soft/Raster.h
  engine/render/soft/SoftRenderer.cpp
  engine/render/soft/SoftRenderer.h)

mp_sources(ENG_WEB_SOURCES
  engine/assets/web/WebImageCodec.cpp
  engine/assets/web/WebImageCodec.h
  engine/audio/web/WebAudio.cpp
  engine/audio/web/WebAudio.h
  engine/render/webgl/WebGLRenderer.cpp
  engine/render/webgl/WebGLRenderer.h
  engine/text/web/WebFont.cpp
  engine/text/web/WebFont.h)

# --- the game --------------------------------------------------------------------------
mp_sources(GAME_SOURCES
  # the screen frame every screen stands on
  frame/Actions.h
  frame/DesignPoint.h
  frame/NumberedAssets.h
  frame/PicturesAhead.cpp
  frame/PicturesAhead.h
  frame/Screen.cpp
  frame/Screen.h
  # the composition root
  app/GameApp.cpp
  app/GameApp.h
  app/ScreenList.cpp
  app/ScreenList.h
  # the calls into the Java side
  bridge/AdBridge.cpp
  bridge/AdBridge.h
  bridge/VideoBridge.cpp
  bridge/VideoBridge.h
  # the shell screens
  screens/Exit_PopUp_Ad_View.cpp
  screens/Exit_PopUp_Ad_View.h
  screens/LevelScreen.cpp
  screens/LevelScreen.h
  screens/Loading_Screen.cpp
  screens/Loading_Screen.h
  screens/MainScreen.cpp
  screens/MainScreen.h
  screens/layout.h
  # the activities
  activities/bath/bath_View.cpp
  activities/bath/bath_View.h
  activities/bath/bath_View_next.cpp
  activities/bath/bath_View_next.h
  activities/bath/layout.h
  activities/dressup/Dressup.cpp
  activities/dressup/Dressup.h
  activities/dressup/layout.h
  activities/kit/HeldTool.cpp
  activities/kit/HeldTool.h
  activities/kit/Progress.h
  activities/kit/Unlocks.h
  activities/kit/Washing.cpp
  activities/kit/Washing.h
  activities/kit/layout.h
  activities/manicure/layout.h
  activities/manicure/manicure_View.cpp
  activities/manicure/manicure_View.h
  activities/manicure/meakup_Manicure.cpp
  activities/manicure/meakup_Manicure.h
  activities/pipes/layout.h
  activities/pipes/pipeFixing.cpp
  activities/pipes/pipeFixing.h
  activities/restaurant/layout.h
  activities/restaurant/restaurant_view.cpp
  activities/restaurant/restaurant_view.h
  activities/restaurant/restaurant_view_cupcake.cpp
  activities/restaurant/restaurant_view_juice.cpp
  activities/restaurant/restaurant_view_pizza.cpp
  activities/spa/Spa_View.cpp
  activities/spa/Spa_View.h
  activities/spa/Spa_View_tools.cpp
  activities/spa/layout.h)

# --- the hosts ---------------------------------------------------------------------------
# What every host program shares: the start-up, the frame statistics and the
# script host (the desktop and browser programs, the host tests, the benchmark).
mp_sources(HOST_SCRIPT_SOURCES
  host/FrameStats.cpp
  host/FrameStats.h
  host/HostCommon.cpp
  host/HostOptions.h
  host/HostStartup.h
  host/script/Monkey.cpp
  host/script/Monkey.h
  host/script/Script.cpp
  host/script/Script.h
  host/script/ScriptHost.cpp
  host/script/ScriptHost.h)

# The ad placeholders, drawn by the window and the page.
mp_sources(HOST_AD_PREVIEW_SOURCES
  host/AdPreview.cpp
  host/AdPreview.h)

mp_sources(HOST_DESKTOP_SOURCES
  host/desktop/DesktopHost.cpp
  host/desktop/SoftWindow.cpp
  host/desktop/SoftWindow.h
  host/main.cpp)

mp_sources(HOST_WEB_SOURCES
  host/web/WebHost.cpp)

# --- the tools ---------------------------------------------------------------------------
mp_sources(LOUDNESS_MEASURE_SOURCES
  tools/loudness/Loudness.cpp
  tools/loudness/Loudness.h)

mp_sources(LOUDNESS_DECODE_SOURCES
  tools/loudness/Decode.cpp
  tools/loudness/Decode.h)

mp_sources(LOUDNESS_SOURCES
  tools/loudness/main.cpp)

mp_sources(ASSETGEN_SOURCES
  tools/assetgen/art_bath.cpp
  tools/assetgen/art_dressup.cpp
  tools/assetgen/art_icon.cpp
  tools/assetgen/art_manicure.cpp
  tools/assetgen/art_pipes.cpp
  tools/assetgen/art_restaurant.cpp
  tools/assetgen/art_shell.cpp
  tools/assetgen/art_spa.cpp
  tools/assetgen/kit.cpp
  tools/assetgen/kit.h
  tools/assetgen/kit_kitten.cpp
  tools/assetgen/kit_sound.cpp
  tools/assetgen/kit_things.cpp
  tools/assetgen/main.cpp
  tools/assetgen/particles.cpp
  tools/assetgen/sounds.cpp)

# --- the tests ---------------------------------------------------------------------------
# What the game-level suites share: fixtures, journeys, script building, pictures.
mp_sources(TEST_SUPPORT_SOURCES
  tests/support/Backends.cpp
  tests/support/Backends.h
  tests/support/Journeys.cpp
  tests/support/Journeys.h
  tests/support/Picture.cpp
  tests/support/Picture.h
  tests/support/Playthrough.cpp
  tests/support/Playthrough.h
  tests/support/ScriptRun.cpp
  tests/support/ScriptRun.h
  tests/support/ScriptText.cpp
  tests/support/ScriptText.h
  tests/support/TestMain.cpp)

mp_sources(ENGINE_TEST_SOURCES
  tests/engine/Offscreen.h
  tests/engine/StageFixture.h
  tests/engine/media_support.h
  tests/engine/test_actions.cpp
  tests/engine/test_assets.cpp
  tests/engine/test_audio.cpp
  tests/engine/test_coverage.cpp
  tests/engine/test_deferred.cpp
  tests/engine/test_density.cpp
  tests/engine/test_frames.cpp
  tests/engine/test_grid.cpp
  tests/engine/test_java.cpp
  tests/engine/test_label.cpp
  tests/engine/test_letterbox.cpp
  tests/engine/test_limits.cpp
  tests/engine/test_overlay.cpp
  tests/engine/test_particles.cpp
  tests/engine/test_plist.cpp
  tests/engine/test_raster_simd.cpp
  tests/engine/test_render.cpp
  tests/engine/test_render_demo.cpp
  tests/engine/test_render_quad.cpp
  tests/engine/test_scene_input.cpp
  tests/engine/test_texture_binding.cpp
  tests/engine/test_upload_plan.cpp)

mp_sources(GAME_TEST_SOURCES
  tests/game/ahead_test.cpp
  tests/game/bath_test.cpp
  tests/game/dressup_test.cpp
  tests/game/install_layout_test.cpp
  tests/game/manicure_test.cpp
  tests/game/manifest_test.cpp
  tests/game/pipes_test.cpp
  tests/game/playthroughs_test.cpp
  tests/game/renderer_match_test.cpp
  tests/game/restaurant_test.cpp
  tests/game/script_host_test.cpp
  tests/game/shell_test.cpp
  tests/game/shower_test.cpp
  tests/game/spa_test.cpp
  tests/game/window_test.cpp)

mp_sources(ASSET_TEST_SOURCES
  tests/assets/picture_edges_test.cpp
  tests/assets/sound_test.cpp)

mp_sources(HOST_TEST_SOURCES
  tests/host/script_slices_test.cpp)

mp_sources(ROBUST_TEST_SOURCES
  tests/robust/MonkeyRun.cpp
  tests/robust/MonkeyRun.h
  tests/robust/robust_density_test.cpp
  tests/robust/robust_missing_assets_test.cpp
  tests/robust/robust_monkey_test.cpp)

mp_sources(ROBUST_SOAK_SOURCES
  tests/robust/MonkeyRun.cpp
  tests/robust/MonkeyRun.h
  tests/robust/soak/robust_soak_test.cpp)

mp_sources(BENCH_SOURCES
  tests/bench/frame_bench.cpp
  tests/bench/raster_bench.cpp
  tests/bench/screens_bench.cpp)

# One program each, fuzz_NAME from tests/fuzz/fuzz_NAME.cpp.
mp_sources(FUZZ_SOURCES
  tests/fuzz/fuzz_inflate.cpp
  tests/fuzz/fuzz_particles.cpp
  tests/fuzz/fuzz_plist.cpp
  tests/fuzz/fuzz_plist_large.cpp
  tests/fuzz/fuzz_script.cpp)
