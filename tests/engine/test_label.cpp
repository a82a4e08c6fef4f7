// Labels: font resolution, text boxes, alignment, colour.
#include "Offscreen.h"
#include "media_support.h"

#include "engine/base/Ref.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Label.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

// Columns (design x) of the surface row at design y where text colour shows.
std::pair<int, int> litColumns(enginetest::Offscreen& r, int yDesign, int x0, int x1)
{
    // Both stay -1 when no column is lit, which the caller takes as no text drawn.
    int first = -1, last = -1;
    for (int x = x0; x < x1; ++x) {
        for (int dy = -12; dy <= 12; ++dy) {
            // Design y grows upwards and surface rows grow downwards: design y 384 reads row 767 -
            // 384 = 383. The inner loop covers 12 rows to either side.
            Color4B c = r.pixelAt(x, 767 - (yDesign + dy));
            // Strong red with little green picks the text colour set by the test and passes over
            // the black background and faint glyph edges.
            if (c.r > 128 && c.g < 100) {
                if (first < 0) first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

} // namespace

TEST(Label, ArialResolvesToAnInstalledLookAlike)
{
    const std::string regular = Label::resolveFontPath("Arial");
    ASSERT_FALSE(regular.empty());
    EXPECT_TRUE(regular.find("LiberationSans-Regular") != std::string::npos ||
                regular.find("DejaVuSans.ttf") != std::string::npos)
        << regular;
    // An unknown name falls back to the same file as Arial, not to an empty path.
    EXPECT_EQ(Label::resolveFontPath("Some Unknown Font"), regular);
    EXPECT_NE(Label::resolveFontPath("Arial-BoldMT").find("Bold"), std::string::npos);
}

TEST(Label, ContentSizeIsTheTextBox)
{
    RefPtr<Label> one(Label::createWithSystemFont("Hello", "Arial", 30));
    RefPtr<Label> two(Label::createWithSystemFont("Hello\nHello", "Arial", 30));
    RefPtr<Label> boxed(Label::createWithSystemFont("Hello", "Arial", 30, Size(300, 120), TextHAlignment::CENTER));
    EXPECT_GT(one->getContentSize().width, 40);
    EXPECT_GT(one->getContentSize().height, 25);
    EXPECT_EQ(two->getContentSize().width, one->getContentSize().width);
    // Line spacing may differ slightly from the height of a single line, hence the room of 2
    // units.
    EXPECT_NEAR(two->getContentSize().height, 2 * one->getContentSize().height, 2);
    EXPECT_EQ(boxed->getContentSize(), Size(300, 120));
    // A box width wraps long text onto more lines.
    RefPtr<Label> wrapped(Label::createWithSystemFont("one two three four five six", "Arial", 30, Size(150, 0)));
    EXPECT_EQ(wrapped->getContentSize().width, 150);
    // A box height of 0 leaves the height free, so the wrapped text must grow to at least three
    // lines.
    EXPECT_GE(wrapped->getContentSize().height, 3 * one->getContentSize().height - 2);
    one->setString("");
    // Setting an empty string has to clear the old size as well.
    EXPECT_EQ(one->getContentSize(), Size(0, 0));
    AutoreleasePool::drain();
}

class LabelDrawn : public ::testing::TestWithParam<enginetest::Backend> {};

TEST_P(LabelDrawn, AlignmentPlacesTextInItsBox)
{
    auto r = enginetest::Offscreen::create(GetParam());
    ASSERT_NE(r, nullptr);
    struct Case {
        TextHAlignment h;
        const char* name;
    };
    const Case cases[] = {
        {TextHAlignment::LEFT, "left"}, {TextHAlignment::CENTER, "centre"}, {TextHAlignment::RIGHT, "right"}};
    int firsts[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        RefPtr<Label> l(
            Label::createWithSystemFont("Hi", "Arial", 40, Size(400, 60), cases[i].h, TextVAlignment::CENTER));
        l->setTextColor(Color4B(255, 40, 40, 255));
        l->setPosition(512, 384); // box x 312..712
        r->beginFrame(Color4B(0, 0, 0, 255));
        l->visit(*r, Affine::identity(), 1.0f);
        r->endFrame();
        // The scan starts 12 units before the box and ends 12 after it, so text that spills over a
        // little still shows.
        auto cols = litColumns(*r, 384, 300, 724);
        ASSERT_GE(cols.first, 0) << cases[i].name << ": no red text drawn";
        firsts[i] = cols.first;
        if (cases[i].h == TextHAlignment::LEFT) {
            // The limits leave room for the blank margin of a glyph: 13 units from the left edge
            // at 312, 17 from the right edge at 712, and 8 either way for the middle.
            EXPECT_LT(cols.first, 325);
        } else if (cases[i].h == TextHAlignment::RIGHT) {
            EXPECT_GT(cols.second, 695);
        } else {
            EXPECT_NEAR((cols.first + cols.second) / 2.0, 512, 8);
        }
    }
    // Comparing the starts shows that the three alignments really differ, whatever the width of
    // the font in use.
    EXPECT_LT(firsts[0], firsts[1]);
    EXPECT_LT(firsts[1], firsts[2]);
    AutoreleasePool::drain();
}

INSTANTIATE_TEST_SUITE_P(Backends, LabelDrawn, enginetest::kBackends, enginetest::backendName);
