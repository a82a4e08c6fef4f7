// The playthrough files (tests/robust/playthroughs/*.txt), which the robust
// and browser tests play, are the journeys of tests/support/Journeys.h built
// from the layouts, line for line: a file keeps no coordinate of its own, and
// a point moved in a layout fails here until the file is written anew.
#include "tests/support/Journeys.h"
#include "tests/support/Playthrough.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

TEST(Playthroughs, EveryFileIsItsJourneyLineForLine)
{
    const struct {
        std::string file, journey;
    } cases[] = {
        {"bath", bathJourney::whole()},
        {"dressup", dressupJourney::whole()},
        {"manicure", manicureJourney::whole()},
        {"spa", spaJourney::whole()},
        {"restaurant_pizza", restaurantJourney::pizza()},
        {"restaurant_cupcake", restaurantJourney::cupCake()},
        {"restaurant_juice", restaurantJourney::juice()},
        {"pipes_set1", pipesJourney::whole(1)},
        {"pipes_set2", pipesJourney::whole(2)},
        {"pipes_set3", pipesJourney::whole(3)},
        {"pipes_set4", pipesJourney::whole(4)},
        {"pipes_set5", pipesJourney::whole(5)},
    };
    std::set<std::string> held;
    for (const auto& c : cases) {
        held.insert(c.file);
        const std::string file = loadPlaythrough(c.file);
        ASSERT_FALSE(file.empty()) << c.file << ".txt is missing";
        EXPECT_EQ(file, playthroughScript(c.journey)) << c.file << ".txt";
    }
    // A new file joins the table with its journey.
    for (const auto& entry : std::filesystem::directory_iterator(MP_SOURCE_DIR "/tests/robust/playthroughs")) {
        if (entry.path().extension() != ".txt") continue;
        EXPECT_TRUE(held.count(entry.path().stem().string())) << entry.path().filename() << " is held to no journey";
    }
}
