// OK in the settings dialog: a new display geometry only after the user's
// answer and with a new document, the magnified size never below the plain
// one, and the lists' entries turned into the brush size and text font.
#include "app/settingsapply.h"
#include "model/deviceenvironment.h"
#include "model/editorsettings.h"
#include "tests/support/scopedrecorder.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using plat::MsgAnswer;
using Geometry = std::array<int, 4>; // width, height, cell width, cell height

// The position in this list is the number nFontGallery carries: 0 stands for bmp\Font and 1 for
// bmp\Large, which the rows and the list test below rely on.
const std::vector<std::string> kFontGalleries = {"bmp\\Font", "bmp\\Large"};

// One press of OK: change edits the values that the dialog would show for a fresh Rig, answer and
// saved play the user, and the other fields are what must hold afterwards. A field that change
// leaves alone keeps the frame's own value.
struct Case
{
    const char* name;
    std::function<void(SettingsValues&)> change;
    std::optional<MsgAnswer> answer; // the answer to the geometry question; none: not asked
    std::optional<bool> saved;       // what the question about the changed display gives; none: not asked
    SettingsResult result;
    Geometry geometry;    // the frame's afterwards
    Geometry docGeometry; // the document's afterwards
    int symMagMin;
    int symMagMax;
    int brushSize;
    const char* defFont;
};

// Must match what Rig sets up, since the test also uses it as the geometry under which a changed
// display has to be saved.
constexpr Geometry kOld = {240, 64, 8, 8};

const Case kCases[] = {
    {"only the magnification changed asks nothing",
     [](SettingsValues& v) {
         v.m_nSymMagMin = 50;
         v.m_nSymMagMax = 120;
     },
     {},
     {},
     SettingsResult::Applied,
     kOld,
     kOld,
     50,
     120,
     2,
     "bmp\\Font"},
    {"a display narrower than its cell is widened to the cell",
     [](SettingsValues& v) { v.m_geometry.width = 6; },
     MsgAnswer::Yes,
     true,
     SettingsResult::Applied,
     {8, 64, 8, 8},
     {8, 64, 8, 8},
     40,
     80,
     2,
     "bmp\\Font"},
    {"a new cell size takes the display to the new geometry",
     [](SettingsValues& v) {
         // The width of 240 holds 40 cells of 6, but the height of 64 is no multiple of 10 and
         // still stays 64: the display is not rounded to whole cells.
         v.m_geometry.charWidth = 6;
         v.m_geometry.charHeight = 10;
         v.m_nSymMagMin = 60;
     },
     MsgAnswer::Yes,
     true,
     SettingsResult::Applied,
     {240, 64, 6, 10},
     {240, 64, 6, 10},
     60,
     80,
     2,
     "bmp\\Font"},
    {"the magnified size is raised to the plain size",
     [](SettingsValues& v) {
         // The minimum wins: with 50 and 30 entered the maximum goes up to 50, and the minimum is
         // not lowered to 30.
         v.m_nSymMagMin = 50;
         v.m_nSymMagMax = 30;
     },
     {},
     {},
     SettingsResult::Applied,
     kOld,
     kOld,
     50,
     50,
     2,
     "bmp\\Font"},
    {"No keeps the geometry and applies the rest",
     [](SettingsValues& v) {
         // The width of 128 is dropped, while the minimum of 60 and font entry 1 are taken. The
         // maximum stays at 80 because it is still above 60.
         v.m_geometry.width = 128;
         v.m_nSymMagMin = 60;
         v.nFontGallery = 1;
     },
     MsgAnswer::No,
     {},
     SettingsResult::Applied,
     kOld,
     kOld,
     60,
     80,
     2,
     "bmp\\Large"},
    {"Cancel keeps the dialog open and applies nothing",
     [](SettingsValues& v) {
         // Brush entry 5 would give size 6, yet the expected size stays 2 and the minimum stays
         // 40, so the question has to come before any setting is stored.
         v.m_geometry.width = 128;
         v.m_nSymMagMin = 60;
         v.nBrushSize = 5;
     },
     MsgAnswer::Cancel,
     {},
     SettingsResult::KeepOpen,
     kOld,
     kOld,
     40,
     80,
     2,
     "bmp\\Font"},
    {"a changed display the user keeps leaves the geometry as it was",
     [](SettingsValues& v) {
         // The answer to the geometry question is Yes, but the display is then not given up. The
         // minimum of 60 and font entry 1 must be dropped too, so nothing may be stored until both
         // questions are settled.
         v.m_geometry.height = 32;
         v.m_nSymMagMin = 60;
         v.nFontGallery = 1;
     },
     MsgAnswer::Yes, false, SettingsResult::KeepOpen, kOld, kOld, 40, 80, 2, "bmp\\Font"},
    {"no brush entry chosen keeps the brush size",
     [](SettingsValues& v) { v.nBrushSize = -1; },
     {},
     {},
     SettingsResult::Applied,
     kOld,
     kOld,
     40,
     80,
     2,
     "bmp\\Font"},
    {"brush entry 7 is the largest brush; no font entry keeps the font",
     [](SettingsValues& v) {
         // An entry is the brush size less one, so 7 gives 8. An entry of -1 means that nothing is
         // chosen and the stored value stays.
         v.nBrushSize = 7;
         v.nFontGallery = -1;
     },
     {},
     {},
     SettingsResult::Applied,
     kOld,
     kOld,
     40,
     80,
     8,
     "bmp\\Font"},
};

// Copies the four numbers into an array, so that the callbacks can record the geometry of that
// moment and one comparison covers it.
Geometry Frame(const CDeviceEnvironment& env)
{
    return {env.m_geometry.width, env.m_geometry.height, env.m_geometry.charWidth, env.m_geometry.charHeight};
}

Geometry Document(const CDeviceEnvironment& env)
{
    return {env.m_docGeometry.width, env.m_docGeometry.height, env.m_docGeometry.charWidth,
            env.m_docGeometry.charHeight};
}

// A frame's values: a 240 x 64 display of 8 x 8 cells that the document was made for.
struct Rig
{
    // Both geometries start out equal. The brush size and the magnified sizes are left at the
    // defaults of CEditorSettings, which the rows expect as 2, 40 and 80 where nothing changes
    // them.
    Rig()
    {
        env.m_geometry.width = env.m_docGeometry.width = 240;
        env.m_geometry.height = env.m_docGeometry.height = 64;
        env.m_geometry.charWidth = env.m_docGeometry.charWidth = 8;
        env.m_geometry.charHeight = env.m_docGeometry.charHeight = 8;
        settings.m_strDefFont = "bmp\\Font";
    }

    CDeviceEnvironment env;
    CEditorSettings settings;
    detest::ScopedMessageRecorder messages;
};

TEST(SettingsOk, AppliesWhatTheUserChoseAndAnswered)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new Rig for each row keeps settings, queued answers and recorded messages from
        // reaching the next one.
        Rig fresh;
        SettingsValues values = CurrentSettings(fresh.env, fresh.settings, kFontGalleries);
        c.change(values);
        if (c.answer)
            fresh.messages->answers.push_back(*c.answer);
        // Lists rather than flags: they show how often each callback ran and which geometry the
        // frame had at that moment.
        std::vector<Geometry> savedUnder;
        std::vector<Geometry> documentsStarted;
        SettingsTarget target{fresh.env, fresh.settings, kFontGalleries,
                              [&] {
                                  savedUnder.push_back(Frame(fresh.env));
                                  // Where no question is expected the value returned does not
                                  // matter, because the entry just recorded already fails the row.
                                  return c.saved.value_or(true);
                              },
                              [&] { documentsStarted.push_back(Frame(fresh.env)); }};

        EXPECT_EQ(ApplySettings(values, target), c.result);
        // Stops the test on a wrong count, since shown[0] is read next.
        ASSERT_EQ(fresh.messages->shown.size(), c.answer ? 1U : 0U);
        if (c.answer) {
            EXPECT_EQ(fresh.messages->shown[0].stringId, 3095);
        }
        // Exactly one entry, and it is the old geometry: the save has to run before the frame
        // takes the new one, or the display would be saved in cells it was not drawn in.
        if (c.saved) {
            EXPECT_EQ(savedUnder, std::vector<Geometry>{kOld}) << "the changed display is saved as drawn";
        } else {
            EXPECT_TRUE(savedUnder.empty());
        }
        // A document is started once, and only after a save that returned true. The frame must
        // already hold the final geometry by then, in the row with width 6 the widened 8.
        if (c.saved.value_or(false)) {
            EXPECT_EQ(documentsStarted, std::vector<Geometry>{c.geometry})
                << "the new document is made with the new geometry";
        } else {
            EXPECT_TRUE(documentsStarted.empty());
        }
        EXPECT_EQ(Frame(fresh.env), c.geometry);
        EXPECT_EQ(Document(fresh.env), c.docGeometry);
        EXPECT_EQ(fresh.settings.m_nSymMagMin, c.symMagMin);
        EXPECT_EQ(fresh.settings.m_nSymMagMax, c.symMagMax);
        EXPECT_EQ(fresh.settings.m_nBrushSize, c.brushSize);
        EXPECT_EQ(fresh.settings.m_strDefFont, c.defFont);
    }
}

TEST(SettingsOk, TheListsShowTheFramesBrushAndFontOrNothing)
{
    Rig rig;
    CDeviceEnvironment& env = rig.env;
    CEditorSettings& settings = rig.settings;
    // Sizes 1 and 8 are the ends of the list and give entries 0 and 7. Sizes 0 and 9 lie just
    // outside and give -1, as does a font folder that is not among the galleries.
    for (const auto& [brush, font, brushEntry, fontEntry] :
         std::vector<std::tuple<int, const char*, int, int>>{
             {1, "bmp\\Large", 0, 1}, {8, "bmp\\Font", 7, 0}, {0, "bml\\Fields", -1, -1}, {9, "", -1, -1}}) {
        settings.m_nBrushSize = brush;
        settings.m_strDefFont = font;
        const SettingsValues values = CurrentSettings(env, settings, kFontGalleries);
        EXPECT_EQ(values.nBrushSize, brushEntry) << brush;
        EXPECT_EQ(values.nFontGallery, fontEntry) << font;
    }
    // A brush size the list does not hold: OK with the list left as shown
    // stores the nearest size the brush can draw with, never 0.
    SettingsTarget target{env, settings, kFontGalleries, {}};
    for (const auto& [stored, kept] : {std::pair{9, 8}, std::pair{0, 1}, std::pair{-3, 1}}) {
        settings.m_nBrushSize = stored;
        // CurrentSettings shows -1 for each of these sizes, which keeps the brush, but the kept
        // size is still brought into 1 to 8. The geometry is unchanged, so the target needs no
        // callbacks.
        EXPECT_EQ(ApplySettings(CurrentSettings(env, settings, kFontGalleries), target),
                  SettingsResult::Applied);
        EXPECT_EQ(settings.m_nBrushSize, kept) << stored;
    }
    EXPECT_TRUE(rig.messages->shown.empty());
}

} // namespace
