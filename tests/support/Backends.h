// Every test binary of the desktop build decodes pictures and draws text
// through the SDL backends, as the game itself does. The test binaries' main
// (TestMain.cpp) and the benchmarks' install them before anything runs.
#pragma once

void installTestBackends();
