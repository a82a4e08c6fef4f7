// Helpers for the media module tests: capturing trace and log lines, a fresh
// temporary asset folder, and pictures written as real PNG files (through
// the engine's own codec, tests/support/Picture.h).
#pragma once

#include "tests/support/Picture.h"

#include "engine/assets/Assets.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace mediatest {

// Collects trace and log lines while alive.
struct Capture {
    std::vector<std::string> trace;
    std::vector<std::string> log; // "tag: message"
    Capture()
    {
        eng::traceSetSink([this](const std::string& l) { trace.push_back(l); });
        eng::logSetSink([this](eng::LogLevel, const char* tag, const std::string& m) {
            log.push_back(std::string(tag) + ": " + m);
        });
    }
    ~Capture()
    {
        eng::traceSetSink(nullptr);
        eng::logSetSink(nullptr);
    }
    size_t traceCount(const std::string& line) const
    {
        size_t n = 0;
        for (const auto& l : trace) n += l == line;
        return n;
    }
    size_t logCount(const std::string& part) const
    {
        size_t n = 0;
        for (const auto& l : log) n += l.find(part) != std::string::npos;
        return n;
    }
};

// A fresh folder, made the only asset search path (with the test data after it).
inline std::string makeAssetDir()
{
    char tmpl[] = "/tmp/mp_media_XXXXXX";
    const char* d = mkdtemp(tmpl);
    std::string dir = d ? d : "/tmp";
    eng::Assets::setSearchPaths({dir, std::string(MP_TEST_DATA) + "/particles"});
    eng::Assets::resetMissing();
    return dir;
}

inline void writeFile(const std::string& path, const std::string& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// A w x h PNG of one colour (with an optional differently coloured left half).
inline bool writePng(const std::string& path, int w, int h, eng::Color4B c, eng::Color4B left = {0, 0, 0, 0})
{
    Picture p = blankPicture(w, h);
    p.fill(0, 0, w, h, c);
    if (left.a) p.fill(0, 0, w / 2, h, left);
    return savePicture(path, p);
}

} // namespace mediatest
