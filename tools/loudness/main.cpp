// loudness: measures sounds the way they are heard, and compares two sets.
//
//   loudness [--classes FILE] [--before DIR] DIR|FILE...
//
// For each .mp3/.wav (a folder means every sound in it) prints its integrated
// loudness (LUFS), true peak (dBTP) and share of energy above 8 kHz as a
// Markdown table. --classes reads `assetgen --sound-classes` (name, class,
// target) to add each sound's class and a spread per class; --before DIR adds
// the same sound's figures from an older asset folder as "before -> after".
#include "tools/loudness/Decode.h"
#include "tools/loudness/Loudness.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

bool isSound(const std::string& n)
{
    auto ends = [&](const char* s) {
        size_t k = std::strlen(s);
        return n.size() >= k && n.compare(n.size() - k, k, s) == 0;
    };
    return ends(".mp3") || ends(".wav");
}

std::string baseName(const std::string& p)
{
    size_t s = p.rfind('/');
    return s == std::string::npos ? p : p.substr(s + 1);
}

std::vector<std::string> expand(const std::string& arg)
{
    struct stat st;
    if (stat(arg.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {arg};
    std::vector<std::string> files;
    if (DIR* d = opendir(arg.c_str())) {
        while (dirent* e = readdir(d))
            if (isSound(e->d_name)) files.push_back(arg + "/" + e->d_name);
        closedir(d);
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool measureFile(const std::string& path, loud::Measure& m)
{
    loud::Decoded d;
    std::string err;
    if (!loud::decodeFile(path, d, err)) {
        std::fprintf(stderr, "loudness: %s: %s\n", path.c_str(), err.c_str());
        return false;
    }
    m = loud::measure(d.samples, d.rate);
    return true;
}

std::string fig(double v, const char* fmt)
{
    char b[32];
    std::snprintf(b, sizeof b, fmt, v);
    return b;
}

} // namespace

int main(int argc, char** argv)
{
    std::string classesFile, beforeDir;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if ((a == "--classes" || a == "--before") && i + 1 < argc)
            (a == "--classes" ? classesFile : beforeDir) = argv[++i];
        else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "usage: loudness [--classes FILE] [--before DIR] DIR|FILE...\n");
            return 2;
        } else inputs.push_back(a);
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "usage: loudness [--classes FILE] [--before DIR] DIR|FILE...\n");
        return 2;
    }
    std::map<std::string, std::string> cls;
    if (!classesFile.empty()) {
        std::ifstream f(classesFile);
        if (!f) {
            std::fprintf(stderr, "loudness: cannot read %s\n", classesFile.c_str());
            return 1;
        }
        std::string line;
        while (std::getline(f, line)) {
            std::istringstream ss(line);
            std::string name, c;
            if (std::getline(ss, name, '\t') && std::getline(ss, c, '\t')) cls[name] = c;
        }
    }
    const bool cmp = !beforeDir.empty();
    std::printf("| sound | class | LUFS | dBTP | > 8 kHz |\n|---|---|---|---|---|\n");
    std::map<std::string, std::vector<double>> byClass[2];
    int failed = 0;
    for (auto& in : inputs)
        for (auto& path : expand(in)) {
            loud::Measure now, old;
            if (!measureFile(path, now)) {
                ++failed;
                continue;
            }
            const std::string name = baseName(path);
            const bool hasOld = cmp && measureFile(beforeDir + "/" + name, old);
            const std::string c = cls.count(name) ? cls[name] : "-";
            auto cell = [&](double o, double n, const char* fmt) {
                return hasOld ? fig(o, fmt) + " -> " + fig(n, fmt) : fig(n, fmt);
            };
            std::printf("| %s | %s | %s | %s | %s |\n", name.c_str(), c.c_str(),
                        cell(old.lufs, now.lufs, "%.1f").c_str(), cell(old.truePeak, now.truePeak, "%.1f").c_str(),
                        cell(old.highShare * 100, now.highShare * 100, "%.0f %%").c_str());
            byClass[1][c].push_back(now.lufs);
            if (hasOld) byClass[0][c].push_back(old.lufs);
        }
    // The spread of each class and of every effect that is not the music.
    std::printf("\n| class | sounds | spread (LU) |\n|---|---|---|\n");
    for (int k = cmp ? 0 : 1; k < 2; ++k) {
        std::vector<double> all;
        for (auto& [c, v] : byClass[k]) {
            if (v.empty()) continue;
            auto [lo, hi] = std::minmax_element(v.begin(), v.end());
            std::printf("| %s%s | %zu | %.1f |\n", c.c_str(), k ? "" : " (before)", v.size(), *hi - *lo);
            if (c != "music") all.insert(all.end(), v.begin(), v.end());
        }
        if (!all.empty()) {
            auto [lo, hi] = std::minmax_element(all.begin(), all.end());
            std::printf("| all but music%s | %zu | %.1f |\n", k ? "" : " (before)", all.size(), *hi - *lo);
        }
    }
    return failed ? 1 : 0;
}
