// The pictures and particle files each screen is said to make as it is built
// and in its first moments (frame/PicturesAhead.cpp, decoded ahead for it in
// the browser) are the ones it really makes, every time: a renamed or a new picture shows here, not as
// a wait on a tablet. The table is written by this test:
//   MP_UPDATE_AHEAD=1 build/test/game_tests --gtest_filter='DecodeAhead.*'
// A picture a screen makes only sometimes (a piece drawn at random) is left
// out: it is decoded when it is made.
#include "app/ScreenList.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/stage/Stage.h"
#include "frame/PicturesAhead.h"
#include "screens/Exit_PopUp_Ad_View.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
// Build i draws i for every random choice it makes: 6 builds take every
// one of the pipe puzzle's 5 boards, so the table does not depend on luck.
constexpr int kBuilds = 6;

bool endsWith(const std::string& s, const char* tail)
{
    const size_t n = std::string(tail).size();
    return s.size() > n && s.compare(s.size() - n, n, tail) == 0;
}

// The picture files and the particle files of the game.
std::vector<std::string> pictureFiles()
{
    std::vector<std::string> files;
    if (DIR* d = opendir(MP_GENERATED_ASSETS)) {
        while (dirent* e = readdir(d)) {
            const std::string n = e->d_name;
            if (endsWith(n, ".png") || endsWith(n, ".plist")) files.push_back(n);
        }
        closedir(d);
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The first second and a half of a screen: what it makes as it is built
// and what its first animations bring (a kitten's blink, say).
constexpr int kFirstFrames = 90;

// What every one of kBuilds builds of the screen made in its first frames.
ScreenMakes madeEveryTime(const std::string& screen, const std::vector<std::string>& files)
{
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    std::set<std::string> always;
    for (int i = 0; i < kBuilds; ++i) {
        cache->clear();
        eng::randomClear();
        for (int k = 0; k < 64; ++k) eng::randomPush((uint32_t)i);
        eng::Stage* stage = eng::Stage::getInstance();
        stage->setDesignResolutionSize(1024, 768, eng::ResolutionPolicy::SHOW_ALL);
        eng::Scene* s = createSceneByName(screen);
        if (!s && screen == "Exit_PopUp_Ad_View") {
            // No scene of its own: it opens over an activity.
            s = eng::Scene::create();
            s->addChild(Exit_PopUp_Ad_View::create());
        }
        if (!s) {
            eng::randomClear();
            return ScreenMakes();
        }
        stage->runWithScene(s);
        for (int f = 0; f < kFirstFrames; ++f) stage->frame(1 / 60.0f);
        eng::randomClear();
        std::set<std::string> made;
        for (const std::string& f : files) {
            // A particle file's own picture is kept under the file's path.
            int density = 1;
            const std::string key =
                endsWith(f, ".plist") ? "<embedded> " + eng::Assets::fullPathAtDensity(f, 1, &density) : f;
            if (const eng::Texture* t = cache->getTexture(key))
                if (!t->isPlaceholder()) made.insert(f);
        }
        if (i == 0) {
            always = made;
        } else {
            std::set<std::string> both;
            std::set_intersection(always.begin(), always.end(), made.begin(), made.end(),
                                  std::inserter(both, both.begin()));
            always = both;
        }
        eng::Stage::destroyInstance();
        eng::AutoreleasePool::drain();
    }
    ScreenMakes made;
    for (const std::string& f : always) (endsWith(f, ".plist") ? made.particles : made.pictures).push_back(f);
    return made;
}

// A list of names for the table, as many to a line as fit.
void writeNames(std::ostream& o, const std::vector<std::string>& names)
{
    if (names.empty()) {
        o << "{}";
        return;
    }
    o << "{\n";
    std::string line = "            ";
    for (const std::string& n : names) {
        const std::string item = "\"" + n + "\", ";
        if (line.size() + item.size() > 113) {
            o << line.substr(0, line.size() - 1) << "\n";
            line = "            ";
        }
        line += item;
    }
    if (line.size() > 12) o << line.substr(0, line.size() - 1) << "\n";
    o << "        }";
}

std::string tableSource(const std::map<std::string, ScreenMakes>& table)
{
    std::ostringstream o;
    o << "// Written by tests/game/ahead_test.cpp, which checks it against what each\n"
         "// screen makes (see frame/PicturesAhead.h):\n"
         "//   MP_UPDATE_AHEAD=1 build/test/game_tests --gtest_filter='DecodeAhead.*'\n"
         "#include \"frame/PicturesAhead.h\"\n\n"
         "#include \"engine/assets/TextureCache.h\"\n"
         "#include \"engine/scene/ParticleSystem.h\"\n\n"
         "#include <map>\n\n"
         "// Per screen its pictures, then its particle files; as many names to a\n"
         "// line as fit, as written.\n"
         "// clang-format off\n"
         "const ScreenMakes& picturesAheadFor(const std::string& screenClass)\n"
         "{\n"
         "    static const std::map<std::string, ScreenMakes> kMade = {\n";
    for (const auto& kv : table) {
        o << "        {\"" << kv.first << "\", {";
        writeNames(o, kv.second.pictures);
        o << ", ";
        writeNames(o, kv.second.particles);
        o << "}},\n";
    }
    o << "    };\n"
         "    static const ScreenMakes none;\n"
         "    auto it = kMade.find(screenClass);\n"
         "    return it == kMade.end() ? none : it->second;\n"
         "}\n"
         "// clang-format on\n\n"
         "void decodeAheadFor(const std::string& screenClass)\n"
         "{\n"
         "    const ScreenMakes& made = picturesAheadFor(screenClass);\n"
         "    eng::TextureCache::getInstance()->decodeAhead(made.pictures);\n"
         "    for (const std::string& file : made.particles) eng::ParticleSystem::decodeAhead(file);\n"
         "}\n";
    return o.str();
}
} // namespace

TEST(DecodeAhead, EveryScreenIsSaidToMakeWhatItMakesEveryTime)
{
    installScreens();
    eng::Assets::setSearchPaths({MP_GENERATED_ASSETS});
    const std::vector<std::string> files = pictureFiles();
    ASSERT_GT(files.size(), 100u);
    std::map<std::string, ScreenMakes> table;
    for (const std::string& screen : screenClassNames()) {
        ScreenMakes made = madeEveryTime(screen, files);
        if (!made.pictures.empty()) table[screen] = made;
    }
    eng::TextureCache::getInstance()->clear();
    EXPECT_EQ(table.size(), screenClassNames().size());
    for (const auto& kv : table) {
        const char* again = ": write the table again with MP_UPDATE_AHEAD=1 (see the top of this file)";
        EXPECT_EQ(picturesAheadFor(kv.first).pictures, kv.second.pictures) << kv.first << again;
        EXPECT_EQ(picturesAheadFor(kv.first).particles, kv.second.particles) << kv.first << again;
    }
    EXPECT_TRUE(picturesAheadFor("no such screen").pictures.empty());
    if (std::getenv("MP_UPDATE_AHEAD")) {
        std::ofstream(std::string(MP_SOURCE_DIR) + "/frame/PicturesAhead.cpp") << tableSource(table);
        std::printf("wrote %s/frame/PicturesAhead.cpp\n", MP_SOURCE_DIR);
    }
}
