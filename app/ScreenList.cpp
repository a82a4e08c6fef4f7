/*
 * Maps screen names to the functions that build them, in one table that both the lookup and the
 * list of names read. A new screen therefore needs one entry here to be found and listed. The exit
 * popup is listed but has no factory, and installScreens passes its maker to Screen separately.
 */
#include "app/ScreenList.h"

#include "activities/bath/bath_View.h"
#include "activities/bath/bath_View_next.h"
#include "activities/dressup/Dressup.h"
#include "activities/manicure/manicure_View.h"
#include "activities/manicure/meakup_Manicure.h"
#include "activities/pipes/pipeFixing.h"
#include "activities/restaurant/restaurant_view.h"
#include "activities/spa/Spa_View.h"
#include "screens/Exit_PopUp_Ad_View.h"
#include "screens/LevelScreen.h"
#include "screens/Loading_Screen.h"
#include "screens/MainScreen.h"

namespace {
struct Entry {
    const char* name;
    eng::Scene* (*factory)();
};
const Entry kScreens[] = {
    {"Loading_Screen", &Loading_Screen::createScene},
    {"MainScreen", &MainScreen::createScene},
    {"LevelScreen", &LevelScreen::createScene},
    {"Exit_PopUp_Ad_View", nullptr},
    {"Dressup", &Dressup::createScene},
    {"Spa_View", &Spa_View::createScene},
    {"bath_View", &bath_View::createScene},
    {"bath_View_next", &bath_View_next::createScene},
    {"manicure_View", &manicure_View::createScene},
    {"meakup_Manicure", &meakup_Manicure::createScene},
    {"pipeFixing", &pipeFixing::createScene},
    {"restaurant_view", &restaurant_view::createScene},
};
} // namespace

eng::Scene* createSceneByName(const std::string& className)
{
    // Names must match exactly, case included; an entry with a null factory gives null, just like
    // an unknown name.
    for (const Entry& e : kScreens)
        if (className == e.name) return e.factory ? e.factory() : nullptr;
    return nullptr;
}

const std::vector<std::string>& screenClassNames()
{
    // Built from the table on the first call and kept, so the returned reference stays valid
    // between calls.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const Entry& e : kScreens) v.push_back(e.name);
        return v;
    }();
    return names;
}

void installScreens()
{
    Screen::setExitPopupFactory([]() -> eng::Layer* { return Exit_PopUp_Ad_View::create(); });
}
