/*
 * Collects frame timings under the name of the screen on show and prints one line for each screen.
 * currentScreen works that name out from the running scene, the add methods file their figures
 * under it through entry, and report reads them all at the end. Only addUpdate moves the clock
 * forward, so a screen's seconds depend on it being called every frame.
 */
#include "host/FrameStats.h"

#include "engine/scene/Scene.h"
#include "engine/stage/Stage.h"
#include "engine/stage/Transition.h"

#include <algorithm>
#include <cmath>

namespace {

// The nearest-rank percentile of a list of timings.
double percentile(std::vector<double> v, double p)
{
    if (v.empty()) return 0;
    size_t k = (size_t)std::ceil(p / 100.0 * (double)v.size());
    // Turns the rank into an index. With 10 timings, p50 gives rank 5 and index 4, p99 gives rank
    // 10 and index 9.
    k = std::clamp<size_t>(k, 1, v.size()) - 1;
    // Reorders the list, which is why v is taken by value: the recorded timings keep their order.
    std::nth_element(v.begin(), v.begin() + (long)k, v.end());
    return v[k];
}

// A dismissed popup stays on its activity with its pieces moved far away:
// it is open while one of them is on the screen.
bool popupOpen(eng::Node* popup, const eng::Size& win)
{
    if (!popup->isVisible()) return false;
    for (eng::Node* k : popup->getChildren()) {
        const eng::Vec2 p = k->getPosition();
        if (k->isVisible() && p.x >= 0 && p.y >= 0 && p.x <= win.width && p.y <= win.height) return true;
    }
    return false;
}

} // namespace

namespace {

eng::Scene* shownScene()
{
    eng::Stage* stage = eng::Stage::peekInstance();
    eng::Scene* s = stage ? stage->getRunningScene() : nullptr;
    // The cast of a null scene is null too, so no stage or no scene passes through as null.
    if (auto* t = dynamic_cast<eng::TransitionScene*>(s)) s = t->getInScene();
    return s;
}

} // namespace

eng::Node* FrameStats::openPopup()
{
    eng::Scene* s = shownScene();
    if (!s) return nullptr;
    const eng::Size win = eng::Stage::getInstance()->getWinSize();
    for (eng::Node* layer : s->getChildren())
        for (eng::Node* k : layer->getChildren())
            if (k->getScreenClass() == "Exit_PopUp_Ad_View" && popupOpen(k, win)) return k;
    return nullptr;
}

std::string FrameStats::currentScreen()
{
    eng::Scene* s = shownScene();
    if (!s) return "(none)";
    if (openPopup()) return "Exit_PopUp_Ad_View";
    const std::string name = s->screenName();
    return name.empty() ? "(none)" : name;
}

FrameStats::Screen& FrameStats::entry(const std::string& name)
{
    for (Screen& s : screens_)
        if (s.name == name) return s;
    // Growing the vector can move its records, so a returned reference is good only until the next
    // new name.
    screens_.push_back(Screen());
    screens_.back().name = name;
    return screens_.back();
}

void FrameStats::addUpdate(const std::string& screen, double ms)
{
    Screen& s = entry(screen);
    s.update.push_back(ms);
    const Clock::time_point now = Clock::now();
    // The first frame has no predecessor and adds no time. Later, the whole gap since the last
    // update goes to the screen named now, even just after a change.
    if (anyFrame_) s.seconds += std::chrono::duration<double>(now - lastFrame_).count();
    lastFrame_ = now;
    anyFrame_ = true;
}

void FrameStats::report(FILE* out) const
{
    auto timing = [out](const char* what, const std::vector<double>& v) {
        if (v.empty()) std::fprintf(out, "; %s -", what);
        else std::fprintf(out, "; %s p50 %.3f ms, p99 %.3f ms", what, percentile(v, 50), percentile(v, 99));
    };
    for (const Screen& s : screens_) {
        // A screenshot draws without a frame of its own, so drawn may pass frames.
        const size_t skipped = s.update.size() > s.draw.size() ? s.update.size() - s.draw.size() : 0;
        // Counts drawn frames, not updates: 30 draws in 0.5 s make 60 fps. Zero seconds would
        // divide by zero.
        const double fps = s.seconds > 0 ? (double)s.draw.size() / s.seconds : 0;
        std::fprintf(out, "stats %s: %zu frames, %zu drawn, %zu skipped, %.1f fps", s.name.c_str(), s.update.size(),
                     s.draw.size(), skipped, fps);
        timing("update", s.update);
        timing("draw", s.draw);
        timing("present", s.present);
        std::fputc('\n', out);
    }
}
