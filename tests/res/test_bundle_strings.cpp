// Every string of the default bundle against what the program passes it: a
// format string must take exactly the arguments its callers give, in their
// order and kinds; a string shown as it stands must hold no placeholder.
#include "platform/format.h"
#include "platform/programstrings.h"
#include "platform/stringtable.h"
#include "platform/writefailure.h"
#include "tests/res/defaultbundle.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The arguments each format string is given: d a number, s a text. Every
// other string of the bundle is shown or used as it stands.
const std::map<int, std::string> kFormats = {
    {113, "dd"},     // page pane: current page, page count
    {114, "d"},      // free codes pane
    {3010, "dd"},    // layout status: row, column
    {3011, "dd"},    // symbol status: pixel row, column
    {3016, "dd"},    // page label: page, page count
    {3070, "d"},     // printed page number
    {3073, "s"},     // configuration file not opened: its name
    {3074, "s"},     // configuration file not read: its name
    {3075, "dd"},    // failed symbol files, files met
    {3079, "ss"},    // rename failed: old, new name
    {3080, "ss"},    // copy failed: old, new name
    {3081, "s"},     // delete query: symbol name
    {3083, "s"},     // delete failed: symbol name
    {3084, "d"},     // gallery limit
    {3085, "s"},     // symbol not saved: name
    {3086, "s"},     // save query: symbol name
    {3087, "s"},     // no picture: symbol name
    {3096, "s"},     // page export failed: file name
    {3097, "s"},     // page import failed: file name
    {3098, "s"},     // not a page file: file name
    {3099, "sdddd"}, // wrong geometry: file name, width, height, cell width, cell height
    {3109, "d"},     // background not made: page
    {3110, "dd"},    // objects not read: page, count
    {3111, "d"},     // objects not transferred: count
    {3127, "sdd"},   // state header: text, width and height in cells
    {3132, "s"},     // text adapted: the text
    {3134, "dd"},    // progress: pass, percentage
    {3154, "s"},     // write failed: the system's reason
    {3270, "d"},     // write refused: the reader's bound in MiB
    {3156, "s"},     // printout not written: the file's path
    {3210, "s"},     // printout file replace query: the file's path
    {3300, "s"},     // change refused, the gallery changed on disk: symbol name
    {3305, "ss"},    // edits not saved, the symbol renamed on disk: name known, name now
    {3306, "ss"},    // edits not saved, the symbol changed on disk: name known, name now
    {3307, "s"},     // edits not saved, the symbol deleted on disk: name known
    {3970, "s"},     // links removed after a load: the lines
    {3971, "ddds"},  // one removed link: page, row, column, data object address
    {3972, "dds"},   // gallery pictures left out: count, bound in MiB, file names
    {3980, "s"},     // settings store damaged: its path
    {3981, "s"},     // settings store no file: its path
    {3982, "sd"},    // configuration lines skipped: file name, first line
    {3983, "s"},     // data folder missing: its path
    {3182, "s"},     // settings folder not a folder: its path
    {3183, "s"},     // settings file locked: its path
    {3220, "s"},     // settings file a link: its path
    {3221, "s"},     // settings file read-only: its path
    {3222, "ss"},    // settings folder of another user: its path, why
    {3223, "ss"},    // settings folder open to others: its path, why
    {3984, "s"},     // help file missing: its path
    {3991, "ss"},    // damaged host file: its name, what is wrong
    {3992, "s"},     // no host link: why
    {3240, "s"},     // no host folder: where the editor looked
    {3320, "s"},     // a host's folder refused: which and why
    {3321, "s"},     // the device lock not to be taken at the start: why
    {3322, "s"},     // the same at a level's load
    {3323, "s"},     // the same at a transfer
    {3243, "ddddd"}, // four-state object too large: page, row, column, cells, most
    {3244, "ddd"},   // object not taken: page, row, column
    {3245, "dd"},    // four-state object too large: cells, most
    {61716, "dd"},   // number out of range: lowest, highest
};

// Ids the program looks up, all of which the bundle must hold (commands come
// with the menus and bars, in the resource test; the toolbars dialog's
// controls show the strings of their ids).
const std::set<int> kNamedStrings = {
    1008, 1009, 1010, 1011, 1012, 1013, 1014, 1118, 113,  114,  115,  116,   3000,  3001,  3002,  3003,  3004,
    3005, 3006, 3009, 3010, 3011, 3012, 3013, 3014, 3015, 3016, 3019, 3020,  3023,  3024,  3025,  3026,  3027,
    3028, 3029, 3030, 3031, 3032, 3033, 3034, 3035, 3036, 3037, 3038, 3039,  3040,  3041,  3042,  3043,  3044,
    3045, 3046, 3047, 3048, 3049, 3050, 3051, 3053, 3054, 3055, 3056, 3057,  3058,  3059,  3060,  3061,  3062,
    3063, 3064, 3065, 3066, 3067, 3068, 3069, 3070, 3071, 3072, 3073, 3074,  3075,  3076,  3077,  3078,  3079,
    3080, 3081, 3082, 3083, 3084, 3085, 3086, 3087, 3092, 3093, 3094, 3095,  3096,  3097,  3098,  3099,  3100,
    3101, 3102, 3103, 3104, 3105, 3106, 3107, 3108, 3109, 3110, 3111, 3112,  3113,  3115,  3116,  3117,  3118,
    3119, 3120, 3121, 3122, 3123, 3124, 3125, 3126, 3127, 3128, 3129, 3130,  3131,  3132,  3133,  3134,  3135,
    3136, 3150, 3151, 3152, 3153, 3154, 3155, 3156, 3180, 3181, 3182, 3183,  3184,  3980,  3981,  3982,  3983,
    3984, 3990, 3991, 3992, 3993, 3994, 3997, 3220, 3221, 3222, 3223, 57345, 59137, 59138, 59139, 61204, 3260,
    3261, 3240, 3241, 3242, 3243, 3244, 3245, 3210, 3320, 3321, 3322, 3323,  3271,
};
// The about box's, the settings dialog's, the object dialogs' and the
// gallery dialogs' titles and controls, and the message of a number out of
// its field's range.
const std::set<int> kDialogStrings = {
    1026, 1027, 1030, 1031, 1032, 1033, 1034, 1035, 1036, 1037, 1038, 1039, 1040, 1041, 1107, 400,
    401,  402,  405,  406,  1007, 1015, 1016, 1017, 1018, 1019, 1020, 1021, 1022, 1023, 1024, 1025,
    1044, 1048, 1049, 1051, 1052, 1053, 1054, 1055, 1056, 1057, 1058, 1059, 1060, 1061, 1062, 1063,
    1064, 1065, 1066, 1067, 1068, 1069, 1070, 1071, 1072, 1073, 1074, 1075, 1076, 1077, 1078, 1079,
    1080, 1081, 1082, 1106, 1108, 1109, 1110, 1111, 1112, 1113, 1114, 1115, 1116, 1117, 61716};

std::vector<plat::FormatArg> Arguments(const std::string& kinds)
{
    std::vector<plat::FormatArg> args;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i] == 'd')
            args.emplace_back(std::int64_t{71 + static_cast<std::int64_t>(i)});
        else
            args.emplace_back(std::string("<arg") + std::to_string(i) + ">");
    }
    return args;
}

// What the formatter gives for a format that does not fit its arguments.
std::string Refused(const std::string& format, const std::vector<plat::FormatArg>& args)
{
    std::string out = format;
    for (const plat::FormatArg& arg : args)
        out += " " + (std::holds_alternative<std::string>(arg) ? std::get<std::string>(arg)
                                                               : std::to_string(std::get<std::int64_t>(arg)));
    return out;
}

TEST(BundleStrings, FormatsTakeExactlyTheArgumentsTheirCallersPass)
{
    const plat::LanguageBundle& bundle = detest::DefaultBundle();
    for (const auto& [id, kinds] : kFormats) {
        const std::string* format = bundle.String(id);
        ASSERT_NE(format, nullptr) << id;
        const std::vector<plat::FormatArg> args = Arguments(kinds);
        const std::string text = plat::FormatChecked(*format, args);
        EXPECT_NE(text, Refused(*format, args)) << id << ": " << *format;
        // Each argument shows, so none is left over.
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string shown = std::holds_alternative<std::string>(args[i])
                                          ? std::get<std::string>(args[i])
                                          : std::to_string(std::get<std::int64_t>(args[i]));
            EXPECT_NE(text.find(shown), std::string::npos) << id << " drops argument " << i << ": " << text;
        }
        const std::vector<plat::FormatArg> fewer(args.begin(), args.end() - 1);
        EXPECT_EQ(plat::FormatChecked(*format, fewer), Refused(*format, fewer))
            << id << " needs fewer arguments";
    }
}

// Every message that counts says "1 object" and "2 objects".
TEST(BundleStrings, CountedMessagesUseTheSingularForOne)
{
    struct Counted
    {
        int id;
        std::vector<plat::FormatArg> before; // the arguments before the count
        std::vector<plat::FormatArg> after;
        const char* one;
        const char* two;
    };
    const plat::FormatArg text = std::string("a.bmp");
    const Counted counted[] = {
        {114, {}, {}, "1 free code", "2 free codes"},
        {3075, {std::int64_t{1}}, {}, "1 of 1 symbol file could", "1 of 2 symbol files could"},
        {3110, {std::int64_t{5}}, {}, ": 1 object could", ": 2 objects could"},
        {3111, {}, {}, "1 object could", "2 objects could"},
        {3972, {}, {std::int64_t{64}, text}, "1 symbol was left out", "2 symbols were left out"},
    };
    const plat::LanguageBundle& bundle = detest::DefaultBundle();
    for (const Counted& c : counted) {
        const std::string* format = bundle.String(c.id);
        ASSERT_NE(format, nullptr) << c.id;
        for (const auto& [count, words] : {std::pair{1, c.one}, std::pair{2, c.two}}) {
            std::vector<plat::FormatArg> args = c.before;
            args.emplace_back(std::int64_t{count});
            args.insert(args.end(), c.after.begin(), c.after.end());
            const std::string shown = plat::FormatChecked(*format, args);
            EXPECT_NE(shown.find(words), std::string::npos) << c.id << ": " << shown;
        }
    }
}

TEST(BundleStrings, TextsShownAsTheyStandHoldNoPlaceholder)
{
    for (const auto& [id, text] : detest::DefaultBundle().Strings()) {
        if (!kFormats.contains(id)) {
            EXPECT_EQ(text.find('%'), std::string::npos) << id << ": " << text;
        }
    }
}

TEST(BundleStrings, EveryStringTheProgramNamesIsThere)
{
    const plat::LanguageBundle& bundle = detest::DefaultBundle();
    for (const std::set<int>* ids : {&kNamedStrings, &kDialogStrings}) {
        for (const int id : *ids) {
            const std::string* text = bundle.String(id);
            ASSERT_NE(text, nullptr) << id;
            EXPECT_FALSE(text->empty()) << id;
        }
    }
}

TEST(BundleStrings, TheProgramsOwnTextsStayItsOwn)
{
    const plat::LanguageBundle& bundle = detest::DefaultBundle();
    EXPECT_EQ(bundle.String(IDR_MAINFRAME), nullptr);
    EXPECT_EQ(bundle.String(IDS_PROGRAM_NAME), nullptr);

    plat::StringTable table;
    res::InstallProgramStrings(table);
    plat::InstallLanguageBundle(bundle, table);
    ASSERT_NE(table.Find(IDS_PROGRAM_NAME), nullptr);
    EXPECT_EQ(*table.Find(IDS_PROGRAM_NAME), "Zurazer Arivir");
    ASSERT_NE(table.Find(IDR_MAINFRAME), nullptr);
    EXPECT_EQ(*table.Find(IDR_MAINFRAME),
              "Zurazer Arivir\n\nDisplay\nDisplay (*.vpl)\n.vpl\nDisplayEditor.Display\nZurazer Arivir Bild");
}

// The refusal of the settings store's files is given the store or its lock
// file: it calls neither of them the settings file alone.
TEST(BundleStrings, TheStoreRefusalFitsTheLockFileToo)
{
    const std::string* text = detest::DefaultBundle().String(3981);
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->find("lock file"), std::string::npos) << *text;
    EXPECT_EQ(text->find("the settings file <"), std::string::npos) << *text;
}

// A display the host could not be told of: the message says what is wrong
// and what helps, not only what to do again.
TEST(BundleStrings, AHostNotToldSaysWhyAndWhatHelps)
{
    const std::string* text = detest::DefaultBundle().String(3990);
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->find("engineering tool is not running or did not answer"), std::string::npos) << *text;
    EXPECT_NE(text->find("Start the engineering tool"), std::string::npos) << *text;
}

// A tool without the bundle (devhost, the host's files) tells why a write
// failed in the program's own words: the same as the default bundle's.
TEST(BundleStrings, AWriteFailureReadsAlikeWithAndWithoutTheBundle)
{
    const plat::WriteResult results[] = {
        {plat::WriteFault::NoPermission, EACCES},
        {plat::WriteFault::DiskFull, ENOSPC},
        {plat::WriteFault::NotRegularFile, 0},
        {plat::WriteFault::SymbolicLink, ELOOP},
        plat::WriteResult::TooLarge(std::uint64_t{32} << 20),
        {plat::WriteFault::Held, EWOULDBLOCK},
        plat::FailedWith(EIO),
    };
    plat::StringTable& run = plat::StringTable::Run();
    for (const plat::WriteResult& result : results) {
        run.Clear();
        const std::string own = plat::WriteFailureReason(result);
        plat::InstallLanguageBundle(detest::DefaultBundle(), run);
        EXPECT_EQ(plat::WriteFailureReason(result), own);
        EXPECT_FALSE(own.empty());
    }
    run.Clear();
}

} // namespace
