// Written by tests/game/ahead_test.cpp, which checks it against what each
// screen makes (see frame/PicturesAhead.h):
//   MP_UPDATE_AHEAD=1 build/test/game_tests --gtest_filter='DecodeAhead.*'
#include "frame/PicturesAhead.h"

#include "engine/assets/TextureCache.h"
#include "engine/scene/ParticleSystem.h"

#include <map>

// Per screen its pictures, then its particle files; as many names to a
// line as fit, as written.
// clang-format off
const ScreenMakes& picturesAheadFor(const std::string& screenClass)
{
    // Each entry is a screen class and two lists that fill ScreenMakes in member order, pictures
    // first and particle files second. Both are string vectors, so swapping them would still
    // compile and would send the plists to the texture cache. MainScreen has eleven pictures and
    // one plist, while pipeFixing has three pictures and an empty second list. The map is built
    // once, on the first call, and is const afterwards, so references into it stay valid while the
    // game runs. A class name belongs here once: of two equal keys a map keeps one and drops the
    // other without an error.
    static const std::map<std::string, ScreenMakes> kMade = {
        {"Dressup", {{
            "dress_up_view_bg.png", "dress_up_view_bow_icon.png", "dress_up_view_dress_1.png",
            "dress_up_view_dress_icon.png", "dress_up_view_dress_tumb_1.png", "dress_up_view_dress_tumb_10.png",
            "dress_up_view_dress_tumb_2.png", "dress_up_view_dress_tumb_3.png",
            "dress_up_view_dress_tumb_4.png", "dress_up_view_dress_tumb_5.png",
            "dress_up_view_dress_tumb_6.png", "dress_up_view_dress_tumb_7.png",
            "dress_up_view_dress_tumb_8.png", "dress_up_view_dress_tumb_9.png", "dress_up_view_goggles_1.png",
            "dress_up_view_goggles_icon.png", "dress_up_view_goggles_thumb_1.png",
            "dress_up_view_goggles_thumb_10.png", "dress_up_view_goggles_thumb_2.png",
            "dress_up_view_goggles_thumb_3.png", "dress_up_view_goggles_thumb_4.png",
            "dress_up_view_goggles_thumb_5.png", "dress_up_view_goggles_thumb_6.png",
            "dress_up_view_goggles_thumb_7.png", "dress_up_view_goggles_thumb_8.png",
            "dress_up_view_goggles_thumb_9.png", "dress_up_view_hat_1.png", "dress_up_view_hat_icon.png",
            "dress_up_view_hat_thumb_1.png", "dress_up_view_hat_thumb_10.png", "dress_up_view_hat_thumb_2.png",
            "dress_up_view_hat_thumb_3.png", "dress_up_view_hat_thumb_4.png", "dress_up_view_hat_thumb_5.png",
            "dress_up_view_hat_thumb_6.png", "dress_up_view_hat_thumb_7.png", "dress_up_view_hat_thumb_8.png",
            "dress_up_view_hat_thumb_9.png", "dress_up_view_kitty.png", "dress_up_view_kitty_shadow.png",
            "dress_up_view_panel.png", "dress_up_view_panel_next_button.png",
            "dress_up_view_panel_privious_button.png", "dress_up_view_shoes_1.png",
            "dress_up_view_shoes_thumb_1.png", "dress_up_view_shoes_thumb_10.png",
            "dress_up_view_shoes_thumb_2.png", "dress_up_view_shoes_thumb_3.png",
            "dress_up_view_shoes_thumb_4.png", "dress_up_view_shoes_thumb_5.png",
            "dress_up_view_shoes_thumb_6.png", "dress_up_view_shoes_thumb_7.png",
            "dress_up_view_shoes_thumb_8.png", "dress_up_view_shoes_thumb_9.png",
            "dress_up_view_shoos_icon.png", "dress_up_view_tail_bow_1.png",
            "dress_up_view_tail_bow_thumb_1.png", "dress_up_view_tail_bow_thumb_10.png",
            "dress_up_view_tail_bow_thumb_2.png", "dress_up_view_tail_bow_thumb_3.png",
            "dress_up_view_tail_bow_thumb_4.png", "dress_up_view_tail_bow_thumb_5.png",
            "dress_up_view_tail_bow_thumb_6.png", "dress_up_view_tail_bow_thumb_7.png",
            "dress_up_view_tail_bow_thumb_8.png", "dress_up_view_tail_bow_thumb_9.png", "level_button.png",
            "share_button.png", "video_btn.png",
        }, {}}},
        {"Exit_PopUp_Ad_View", {{
            "Exit_PopUp_MORE.png", "Exit_PopUp_NO.png", "Exit_PopUp_YES.png", "Exit_PopUp_trans-bg.png",
        }, {}}},
        {"LevelScreen", {{
            "2nd_part_bg.png", "bubble.png", "home_button.png", "level_screen_1st_part_bg.png",
            "level_screen_1st_part_restaurant_view.png", "level_screen_1st_part_spa_view.png",
            "level_screen_2nd_part_dress_up_view.png", "level_screen_3rd_part_bg.png",
            "level_screen_3rd_part_manicure_view.png", "level_screen_3rd_part_pipe_fixing_view.png",
            "level_screen_3rd_part_spa_view.png", "level_screen_next_button.png",
            "level_screen_previous_button.png", "pipefixing_title.png", "share_button.png",
        }, {}}},
        {"Loading_Screen", {{
            "Free.png", "charcater.png", "fast1.png", "load_Play.png", "load_more_backside.png",
            "load_more_button.png", "load_play_-animation.png", "loading-character.png", "loding_screen_bg.png",
        }, {}}},
        {"MainScreen", {{
            "main_screen_bg.png", "main_screen_bg_table.png", "main_screen_gray_kitty_1.png",
            "main_screen_gray_kitty_2.png", "main_screen_gray_kitty_chair.png",
            "main_screen_orange_kitty_1.png", "main_screen_orange_kitty_2.png",
            "main_screen_orange_kitty_chair.png", "main_screen_play_button.png", "main_screen_play_tittle.png",
            "share_button.png",
        }, {
            "Main_Background.plist",
        }}},
        {"Spa_View", {{
            "bowl_back.png", "bowl_brush.png", "bowl_front.png", "bowl_in_liquide.png", "bowl_in_powder.png",
            "bowl_in_powder_mix.png", "bubble.png", "facial_liquide_bottel_on_table.png",
            "facial_powder_on_table.png", "hand.png", "kitty_face_cucumber.png", "kitty_face_mask.png",
            "level_button.png", "share_button.png", "shop.png", "shower_on_tray.png", "shower_use.png",
            "spa_bg.png", "spa_bg_table.png", "spa_kitty_1.png", "spa_kitty_2.png", "sponge_use.png",
            "tool_tray.png", "towel_use.png", "use_brush.png", "waterDrop.png",
        }, {
            "Shawer_Particles.plist",
        }}},
        {"bath_View", {{
            "Water-Splash.png", "bath_saop.png", "bath_view_bathtub_top.png", "bath_view_bathtub_water_2.png",
            "bath_view_bathtub_water_3.png", "bathtub_back.png", "bathtub_nal.png",
            "bathtub_nal_water_animaton_1.png", "bubble.png", "bubble_bath_view_bg.png", "bubble_shampu_1.png",
            "hand.png", "level_button.png", "next_button.png", "share_button.png", "shower_on_tray.png",
            "shower_use.png", "spa_kitty_1.png", "spa_kitty_2.png", "tool_tray.png", "towel_use.png", "toy.png",
            "waterDrop.png",
        }, {
            "Background_Manucure.plist", "Shawer_Particles.plist",
        }}},
        {"bath_View_next", {{
            "bathtub_kitty_1.png", "bubble.png", "bubble_bath_view_bg_2.png", "dryer.png", "hair.png",
            "hair_brush.png", "level_button.png", "share_button.png", "spa_kitty_1.png", "spa_kitty_2.png",
        }, {
            "hairDryer.plist",
        }}},
        {"manicure_View", {{
            "bg_plat.png", "bg_plat_up_hand.png", "bg_plat_up_hand_left_hand_dirt.png",
            "bg_plat_up_hand_right_hand_dirt.png", "bubble.png", "level_button.png", "manicure_view_bg.png",
            "next_button.png", "share_button.png", "shop.png", "shower_on_tray.png", "shower_use.png",
            "towel_use.png", "waterDrop.png",
        }, {
            "Shawer_Particles.plist",
        }}},
        {"meakup_Manicure", {{
            "clipart_icon.png", "clipart_thumb_1.png", "clipart_thumb_10.png", "clipart_thumb_2.png",
            "clipart_thumb_3.png", "clipart_thumb_4.png", "clipart_thumb_5.png", "clipart_thumb_6.png",
            "clipart_thumb_7.png", "clipart_thumb_8.png", "clipart_thumb_9.png", "hand_big_nail_1.png",
            "hand_big_nail_2.png", "hand_big_nail_3.png", "hand_big_nail_4.png", "level_button.png",
            "manicure_view_bg.png", "manicure_view_nail_hand.png", "nail_1.png", "nail_clipart_1.png",
            "nail_color_icon.png", "nail_colour_1.png", "nail_colour_thumb_1.png", "nail_colour_thumb_10.png",
            "nail_colour_thumb_2.png", "nail_colour_thumb_3.png", "nail_colour_thumb_4.png",
            "nail_colour_thumb_5.png", "nail_colour_thumb_6.png", "nail_colour_thumb_7.png",
            "nail_colour_thumb_8.png", "nail_colour_thumb_9.png", "nail_cutter_1.png",
            "nail_decoration_icon.png", "nail_decoration_thumb_1.png", "nail_decoration_thumb_10.png",
            "nail_decoration_thumb_2.png", "nail_decoration_thumb_3.png", "nail_decoration_thumb_4.png",
            "nail_decoration_thumb_5.png", "nail_decoration_thumb_6.png", "nail_decoration_thumb_7.png",
            "nail_decoration_thumb_8.png", "nail_decoration_thumb_9.png", "nail_mesh_1.png", "nail_mesh_2.png",
            "nail_mesh_3.png", "nail_mesh_4.png", "nail_mesh_tool.png", "panel.png", "panel_next_button.png",
            "panel_privious_button.png", "pattern_1.png", "pattern_icon.png", "pattern_thumb_1.png",
            "pattern_thumb_10.png", "pattern_thumb_2.png", "pattern_thumb_3.png", "pattern_thumb_4.png",
            "pattern_thumb_5.png", "pattern_thumb_6.png", "pattern_thumb_7.png", "pattern_thumb_8.png",
            "pattern_thumb_9.png", "share_button.png", "video_btn.png",
        }, {}}},
        {"pipeFixing", {{
            "level_button.png", "pipe_fixing_view_bg.png", "share_button.png",
        }, {}}},
        {"restaurant_view", {{
            "basket_back.png", "basket_front.png", "cup_cake.png", "cup_cake_deco_1.png", "cup_cake_deco_2.png",
            "cup_cake_deco_3.png", "cup_cake_deco_4.png", "cup_cake_deco_5.png", "cup_cake_deco_thumb_1.png",
            "cup_cake_deco_thumb_2.png", "cup_cake_deco_thumb_3.png", "cup_cake_deco_thumb_4.png",
            "cup_cake_deco_thumb_5.png", "fruite_1.png", "fruite_2.png", "fruite_3.png", "glass_default_1.png",
            "glass_default_2.png", "glass_default_3.png", "glass_thumb_1.png", "glass_thumb_2.png",
            "glass_thumb_3.png", "gray_kitty_chair.png", "gray_kitty_res_1.png", "gray_kitty_res_2.png",
            "green_shimla_mirch_thumb.png", "hand.png", "jug_ani_1.png", "juice_glass_1.png",
            "juice_glass_juice_3.png", "level_button.png", "mashroom_thumb.png", "menu_book.png",
            "menu_book_cup_cake.png", "menu_book_cup_cake_text.png", "menu_book_juice.png",
            "menu_book_juice_text.png", "menu_book_pizza.png", "menu_book_pizza_text.png", "mixer_down.png",
            "mixer_jug_back.png", "mixer_jug_front.png", "mixer_top.png", "off.png", "onion_thumb.png",
            "orange_kitty_chair.png", "orange_kitty_res_1.png", "orange_kitty_res_2.png", "pizza_catchap.png",
            "pizza_flour.png", "pizza_green_shimla_mirch.png", "pizza_mashroom.png", "pizza_meat.png",
            "pizza_onion.png", "pizza_tomato.png", "pizza_yellow_shimla_mirch.png", "popop.png",
            "popop_done_button.png", "restaurant_view_bg.png", "restaurant_view_table.png", "share_button.png",
            "table_on_menu_book_1.png", "table_on_menu_book_2.png", "tomato_thumb.png",
            "yellow_shimla_mirch_thumb.png",
        }, {}}},
    };
    // The answer for a class that is not in the map: two empty vectors, which a caller can loop
    // over or pass on like a listed entry. It has to be static because the function returns a
    // reference. An ordinary local would be destroyed on return and leave the caller with a
    // dangling one. Every unlisted class shares this one object, and const keeps a caller from
    // filling it by accident.
    static const ScreenMakes none;
    // The key must match the class string exactly, capitals and underscores included: "Spa_View"
    // finds its entry, "spa_view" does not, and "bath_View" and "bath_View_next" are two separate
    // screens. A misspelt name raises no error, it just ends up with the empty lists, so a renamed
    // screen class needs its key renamed with it. The lookup uses find because operator[] does not
    // exist on a const map, and on a mutable one it would insert an empty entry for every unknown
    // name.
    auto it = kMade.find(screenClass);
    // Both arms are const ScreenMakes objects that outlive the call, so the conditional yields a
    // reference to one of them and no list is copied. If either arm became a value, such as a
    // freshly made ScreenMakes, the result would be a temporary and the returned reference would
    // dangle. The end test also guards the access: it->second is read only when the key was found,
    // since the end iterator must not be dereferenced.
    return it == kMade.end() ? none : it->second;
}
// clang-format on

void decodeAheadFor(const std::string& screenClass)
{
    // No check for an unknown screen is needed here, because the lookup hands back empty lists
    // instead of failing. The cache then receives an empty vector and the particle loop runs zero
    // times. For "Exit_PopUp_Ad_View", the name Screen::addHud passes in, the result is four
    // pictures and no particle files. Keeping a reference avoids copying the vectors, which for
    // the larger screens hold more than sixty strings, while a tap is still playing out.
    const ScreenMakes& made = picturesAheadFor(screenClass);
    // The screen's whole picture list goes over in one call, in table order, and before the
    // particle files. Nothing comes back to the caller: the function returns void, so a screen
    // that asks for pictures ahead cannot learn from it whether they are ready. Callers must treat
    // this as a head start and still create their sprites in the usual way, as Screen::addSprite
    // does from the file name alone.
    eng::TextureCache::getInstance()->decodeAhead(made.pictures);
    // Particle files take a separate road because the table names the plist, not the picture
    // inside it, so these names cannot simply be appended to the picture list above. They go one
    // at a time, in table order: bath_View makes two calls, first for "Background_Manucure.plist"
    // and then for "Shawer_Particles.plist", while LevelScreen makes none. A new particle effect
    // in a screen's first moments therefore belongs in the second list, even when its picture is a
    // png.
    for (const std::string& file : made.particles) eng::ParticleSystem::decodeAhead(file);
}
