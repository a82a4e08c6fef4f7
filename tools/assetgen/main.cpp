// assetgen: runs every registered asset group and writes the files.
//
//   assetgen --out DIR [--contact-sheet FILE] [--only GROUP]... [--list] [-j N]
//   assetgen --sound-classes    (each sound's name, class and target LUFS)
//
// Pictures go to DIR at density 1 and to DIR/2x at density 2; so does a text
// file whose bytes change with the density (a particle file carrying its
// picture). A full run (no --only) also removes .png/.mp3/.wav/.plist files
// from both folders that no group makes any more.
// Groups register themselves (ASSET_GROUP in kit.h). Files are generated on
// worker threads; each job is pure, so the bytes never depend on the order or
// the number of threads. A file whose bytes did not change is not rewritten.
#include "tools/assetgen/kit.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>

using kit::Out;

namespace {

bool endsWith(const std::string& s, const char* suf)
{
    size_t n = std::strlen(suf);
    return s.size() >= n && s.compare(s.size() - n, n, suf) == 0;
}

bool readAll(const std::string& path, std::string& out)
{
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::ostringstream ss;
    ss << f.rdbuf();
    out = ss.str();
    return true;
}

bool writeIfChanged(const std::string& path, const std::string& bytes)
{
    std::string old;
    if (readAll(path, old) && old == bytes) return true;
    std::string tmp = path + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) return false;
        f.write(bytes.data(), std::streamsize(bytes.size()));
        if (!f) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

void makeDirs(const std::string& dir)
{
    std::string cur;
    for (size_t i = 0; i <= dir.size(); ++i) {
        if (i == dir.size() || dir[i] == '/') {
            if (!cur.empty()) mkdir(cur.c_str(), 0755);
        }
        if (i < dir.size()) cur += dir[i];
    }
}

std::string generate(const Out::Job& j, int density)
{
    kit::DensityScope scope(density);
    switch (j.kind) {
    case 0:
        return kit::encodePng(j.w, j.h, j.draw);
    case 1: {
        kit::Sound s = j.sound ? j.sound() : kit::Sound{};
        return kit::encodeMastered(std::move(s), j.soundClass, endsWith(j.name, ".wav"));
    }
    default:
        return j.text ? j.text() : std::string();
    }
}

// Files of our kinds in the output folder that no group makes any more are
// removed, so the folder (and the manifest test reading it) never keeps a
// stale asset alive.
void removeStale(const std::string& dir, const std::set<std::string>& made)
{
    DIR* d = opendir(dir.c_str());
    if (!d) return;
    std::vector<std::string> stale;
    while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        bool ours = endsWith(n, ".png") || endsWith(n, ".mp3") || endsWith(n, ".wav") || endsWith(n, ".plist") ||
                    endsWith(n, ".tmp");
        if (ours && !made.count(n)) stale.push_back(n);
    }
    closedir(d);
    for (auto& n : stale) std::remove((dir + "/" + n).c_str());
}

struct Picture {
    std::string name, bytes;
};

cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int len)
{
    auto* src = static_cast<std::pair<const std::string*, size_t>*>(closure);
    if (src->second + len > src->first->size()) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, src->first->data() + src->second, len);
    src->second += len;
    return CAIRO_STATUS_SUCCESS;
}

// One sheet with every picture on a checkerboard (so transparency shows),
// scaled into its cell, with its name and size underneath.
bool writeContactSheet(const std::string& path, const std::vector<Picture>& pics)
{
    const int cellW = 240, cellH = 230, imgH = 190, cols = 8;
    int rows = int((pics.size() + cols - 1) / cols);
    std::string png = kit::encodePng(cols * cellW, std::max(1, rows) * cellH, [&](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0.97, 0.95, 0.93);
        cairo_paint(cr);
        for (size_t i = 0; i < pics.size(); ++i) {
            double x = double(i % cols) * cellW, y = double(i / cols) * cellH;
            std::pair<const std::string*, size_t> src{&pics[i].bytes, 0};
            cairo_surface_t* img = cairo_image_surface_create_from_png_stream(readBytes, &src);
            int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
            double sc = std::min(1.0, std::min((cellW - 16.0) / std::max(1, w), (imgH - 10.0) / std::max(1, h)));
            double dw = w * sc, dh = h * sc, dx = x + (cellW - dw) / 2, dy = y + 5 + (imgH - 10 - dh) / 2;
            cairo_save(cr);
            cairo_rectangle(cr, dx, dy, dw, dh);
            cairo_clip(cr);
            for (int cy = 0; cy * 10 < dh + 10; ++cy)
                for (int cx = 0; cx * 10 < dw + 10; ++cx) {
                    double g = (cx + cy) % 2 ? 0.86 : 0.76;
                    cairo_set_source_rgb(cr, g, g, g);
                    cairo_rectangle(cr, dx + cx * 10, dy + cy * 10, 10, 10);
                    cairo_fill(cr);
                }
            cairo_translate(cr, dx, dy);
            cairo_scale(cr, sc, sc);
            cairo_set_source_surface(cr, img, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_surface_destroy(img);
            cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, 11);
            cairo_set_source_rgb(cr, 0.2, 0.1, 0.15);
            std::string label = pics[i].name;
            cairo_text_extents_t te;
            cairo_text_extents(cr, label.c_str(), &te);
            if (te.width > cellW - 6) cairo_set_font_size(cr, 11 * (cellW - 6) / te.width);
            cairo_text_extents(cr, label.c_str(), &te);
            cairo_move_to(cr, x + (cellW - te.width) / 2, y + imgH + 12);
            cairo_show_text(cr, label.c_str());
            std::string dims = std::to_string(w) + " x " + std::to_string(h);
            cairo_set_font_size(cr, 10);
            cairo_text_extents(cr, dims.c_str(), &te);
            cairo_set_source_rgb(cr, 0.45, 0.4, 0.42);
            cairo_move_to(cr, x + (cellW - te.width) / 2, y + imgH + 26);
            cairo_show_text(cr, dims.c_str());
        }
    });
    return writeIfChanged(path, png);
}

void usage()
{
    std::fprintf(stderr, "usage: assetgen --out DIR [--contact-sheet FILE] [--only GROUP]... [--list] [-j N]\n"
                         "       assetgen --sound-classes\n");
}

} // namespace

int main(int argc, char** argv)
{
    std::string outDir, sheet;
    std::set<std::string> only;
    bool list = false, soundClasses = false;
    unsigned threads = std::max(2u, std::thread::hardware_concurrency());
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                usage();
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--out") outDir = value();
        else if (a == "--contact-sheet") sheet = value();
        else if (a == "--only") only.insert(value());
        else if (a == "--list") list = true;
        else if (a == "--sound-classes") soundClasses = true;
        else if (a == "-j") threads = unsigned(std::max(1, std::atoi(value().c_str())));
        else {
            usage();
            return 2;
        }
    }
    if (outDir.empty() && sheet.empty() && !list && !soundClasses) {
        usage();
        return 2;
    }

    if (!outDir.empty() || !sheet.empty()) {
        const std::string problem = kit::titleFontProblem();
        if (!problem.empty()) {
            std::fprintf(stderr, "assetgen: %s\n", problem.c_str());
            return 1;
        }
    }

    auto t0 = std::chrono::steady_clock::now();
    auto groups = kit::registeredGroups();
    std::sort(groups.begin(), groups.end(), [](const kit::RegisteredGroup& a, const kit::RegisteredGroup& b) {
        return std::strcmp(a.name, b.name) < 0;
    });
    Out out;
    for (auto& g : groups) {
        if (!only.empty() && !only.count(g.name)) continue;
        out.group = g.name;
        g.fn(out);
    }
    // One job per name: groups run in name order, so the first group to name a file keeps it.
    std::vector<Out::Job> jobs;
    std::map<std::string, std::string> owner;
    for (auto& j : out.jobs) {
        auto it = owner.find(j.name);
        if (it != owner.end()) {
            std::fprintf(stderr, "assetgen: warning: %s is made by groups %s and %s; keeping %s's\n", j.name.c_str(),
                         it->second.c_str(), j.group.c_str(), it->second.c_str());
            continue;
        }
        if (j.name.empty() || j.name.find('/') != std::string::npos) {
            std::fprintf(stderr, "assetgen: error: bad file name \"%s\" in group %s\n", j.name.c_str(),
                         j.group.c_str());
            return 1;
        }
        owner[j.name] = j.group;
        jobs.push_back(std::move(j));
    }
    if (soundClasses) {
        for (auto& j : jobs)
            if (j.kind == 1) {
                const kit::SoundTarget& t = kit::soundTarget(j.soundClass);
                std::printf("%s\t%s\t%.1f\n", j.name.c_str(), t.name, t.lufs);
            }
        if (outDir.empty() && sheet.empty() && !list) return 0;
    }
    if (list) {
        for (auto& j : jobs) std::printf("%s\t%s\n", j.group.c_str(), j.name.c_str());
        if (outDir.empty() && sheet.empty()) return 0;
    }
    const std::string twiceDir = outDir + "/2x";
    if (!outDir.empty()) makeDirs(twiceDir);

    // One task a file at a density: pictures and text at 1x and 2x (a 2x text
    // is kept only when it differs from its 1x bytes), sounds once.
    struct Task {
        size_t job;
        int density;
    };
    std::vector<Task> tasks;
    for (size_t i = 0; i < jobs.size(); ++i) {
        tasks.push_back({i, 1});
        if (jobs[i].kind != 1) tasks.push_back({i, 2});
    }
    // The costliest first (sounds, then the most pixels), so the threads finish together.
    auto cost = [&](const Task& t) {
        const Out::Job& j = jobs[t.job];
        if (j.kind == 1) return 1e12;
        return j.kind == 0 ? double(j.w) * j.h * t.density * t.density : 0.0;
    };
    std::stable_sort(tasks.begin(), tasks.end(), [&](const Task& a, const Task& b) { return cost(a) > cost(b); });

    std::vector<std::string> results[3]; // by density; [0] unused
    results[1].resize(jobs.size());
    results[2].resize(jobs.size());
    std::atomic<size_t> nextTask{0};
    auto worker = [&] {
        for (;;) {
            size_t k = nextTask.fetch_add(1);
            if (k >= tasks.size()) return;
            results[tasks[k].density][tasks[k].job] = generate(jobs[tasks[k].job], tasks[k].density);
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (auto& t : pool) t.join();

    int failed = 0;
    std::set<std::string> made, madeTwice;
    for (size_t i = 0; i < jobs.size(); ++i) {
        const Out::Job& j = jobs[i];
        made.insert(j.name);
        const bool twice = j.kind == 0 || (j.kind == 2 && results[2][i] != results[1][i]);
        if (twice) madeTwice.insert(j.name);
        if (outDir.empty()) continue;
        if (!writeIfChanged(outDir + "/" + j.name, results[1][i])) {
            std::fprintf(stderr, "assetgen: error: could not write %s/%s\n", outDir.c_str(), j.name.c_str());
            ++failed;
        }
        if (twice && !writeIfChanged(twiceDir + "/" + j.name, results[2][i])) {
            std::fprintf(stderr, "assetgen: error: could not write %s/%s\n", twiceDir.c_str(), j.name.c_str());
            ++failed;
        }
    }
    if (!outDir.empty() && only.empty()) {
        removeStale(outDir, made);
        removeStale(twiceDir, madeTwice);
    }
    if (!sheet.empty()) {
        std::vector<Picture> pics;
        for (size_t i = 0; i < jobs.size(); ++i)
            if (jobs[i].kind == 0) pics.push_back({jobs[i].name, std::move(results[1][i])});
        if (!writeContactSheet(sheet, pics)) {
            std::fprintf(stderr, "assetgen: error: could not write %s\n", sheet.c_str());
            ++failed;
        }
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    size_t counts[3] = {0, 0, 0};
    for (auto& j : jobs) counts[std::clamp(j.kind, 0, 2)]++;
    std::fprintf(stderr,
                 "assetgen: %zu pictures (and as many at 2x), %zu sounds, %zu other files in %.2f s on %u threads\n",
                 counts[0], counts[1], counts[2], secs, threads);
    return failed ? 1 : 0;
}
