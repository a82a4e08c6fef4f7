// No generated picture is cut off at its own edge: a solid pixel on the
// outer row or column of a picture means its drawing ran past the canvas and
// shows a straight cut on screen. The pictures meant to run to an edge (the
// backgrounds, and the things that come in from the screen's edge or stand
// behind something) are listed by name with the sides they may touch.
#include <cairo.h>
#include <gtest/gtest.h>

#include <dirent.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

enum Side : unsigned { Top = 1, Bottom = 2, Left = 4, Right = 8, All = 15 };

struct Bleed {
    const char* name;
    unsigned sides;
    const char* why;
};

// clang-format off
const Bleed kBleeds[] = {
    // Screen backgrounds fill the screen.
    {"2nd_part_bg.png", All, "background"},
    {"Exit_PopUp_trans-bg.png", All, "dimming over the whole screen"},
    {"bubble_bath_view_bg.png", All, "background"},
    {"bubble_bath_view_bg_2.png", All, "background"},
    {"dress_up_view_bg.png", All, "background"},
    {"level_screen_1st_part_bg.png", All, "background"},
    {"level_screen_3rd_part_bg.png", All, "background"},
    {"loding_screen_bg.png", All, "background"},
    {"main_screen_bg.png", All, "background"},
    {"manicure_view_bg.png", All, "background"},
    {"pipe_fixing_view_bg.png", All, "background"},
    {"restaurant_view_bg.png", All, "background"},
    {"spa_bg.png", All, "background"},
    // Panels and trays filling their own canvas edge to edge.
    {"popop.png", All, "the popup card is its canvas"},
    {"tool_tray.png", All, "the tray is its canvas"},
    {"dress_up_view_panel.png", Bottom, "the shelf runs off the screen's foot"},
    {"restaurant_view_table.png", Left | Right, "the tabletop spans the canvas"},
    {"spa_bg_table.png", Bottom | Left | Right, "the table front runs off the screen's foot"},
    // Things that stand behind something, or come in from the screen's edge.
    {"bath_view_bathtub_top.png", Bottom, "the tub's rim continues in the tub below it"},
    {"bath_view_bathtub_water_2.png", Bottom, "water inside the tub"},
    {"bath_view_bathtub_water_3.png", Bottom, "water inside the tub"},
    {"bathtub_back.png", Bottom, "the tub's back, continued by its front"},
    {"bathtub_kitty_1.png", Bottom | Left, "the kitten sits in the tub"},
    {"bathtub_nal.png", Top, "the tap comes down from the wall"},
    {"spa_kitty_1.png", Bottom, "the kitten's body goes under the table"},
    {"spa_kitty_2.png", Bottom, "the kitten's body goes under the table"},
    {"main_screen_gray_kitty_1.png", Bottom, "the kitten stands behind the counter"},
    {"main_screen_gray_kitty_2.png", Bottom, "the kitten stands behind the counter"},
    {"main_screen_orange_kitty_1.png", Bottom, "the kitten stands behind the counter"},
    {"main_screen_orange_kitty_2.png", Bottom, "the kitten stands behind the counter"},
    {"manicure_view_nail_hand.png", Top | Left, "the arm reaches in from the screen's corner"},
    {"loading-character.png", Left, "the kitten's rope runs to the loading bar"},
    // A maskable icon fills its square: the launcher cuts it to its own shape.
    {"icon_maskable_192.png", All, "a maskable icon"},
    {"icon_maskable_512.png", All, "a maskable icon"},
};
// clang-format on

std::vector<std::string> pictures(const std::string& dir)
{
    std::vector<std::string> out;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n.size() > 4 && n.compare(n.size() - 4, 4, ".png") == 0) out.push_back(n);
        }
        closedir(d);
    }
    return out;
}

// Solid pixels (at least half opaque) on each side of the picture.
std::map<unsigned, int> solidEdges(const std::string& path, bool& ok)
{
    std::map<unsigned, int> count;
    cairo_surface_t* img = cairo_image_surface_create_from_png(path.c_str());
    ok = cairo_surface_status(img) == CAIRO_STATUS_SUCCESS;
    if (ok) {
        cairo_surface_flush(img);
        const int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
        const int stride = cairo_image_surface_get_stride(img);
        const bool alpha = cairo_image_surface_get_format(img) == CAIRO_FORMAT_ARGB32;
        const unsigned char* data = cairo_image_surface_get_data(img);
        auto solid = [&](int x, int y) {
            if (!alpha) return true;
            uint32_t px = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
            return (px >> 24) >= 128;
        };
        for (int x = 0; x < w; ++x) count[Top] += solid(x, 0), count[Bottom] += solid(x, h - 1);
        for (int y = 0; y < h; ++y) count[Left] += solid(0, y), count[Right] += solid(w - 1, y);
    }
    cairo_surface_destroy(img);
    return count;
}

TEST(Pictures, NothingIsCutOffAtItsOwnEdge)
{
    std::map<std::string, unsigned> allowed;
    for (const Bleed& b : kBleeds) allowed[b.name] = b.sides;
    const char* sideName[] = {"", "top", "bottom", "", "left", "", "", "", "right"};
    int checked = 0;
    std::set<std::string> seen;
    for (const std::string sub : {"", "/2x"}) {
        const std::string dir = std::string(MP_GENERATED_ASSETS) + sub;
        for (const std::string& n : pictures(dir)) {
            bool ok = false;
            auto edges = solidEdges(dir + "/" + n, ok);
            EXPECT_TRUE(ok) << sub << "/" << n << " does not read as a PNG";
            for (unsigned side : {Top, Bottom, Left, Right})
                if (edges[side] > 0 && !(allowed[n] & side))
                    ADD_FAILURE() << (sub.empty() ? "1x" : "2x") << " " << n << ": " << edges[side]
                                  << " solid pixels on its " << sideName[side] << " edge";
            seen.insert(n);
            ++checked;
        }
    }
    EXPECT_GT(checked, 400);
    // The list names only pictures that exist, so it cannot outlive them.
    for (const Bleed& b : kBleeds) EXPECT_TRUE(seen.count(b.name)) << b.name << " is listed but not generated";
}

} // namespace
