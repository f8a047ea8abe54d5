/*
 * Compares two pictures and, when they differ, saves both and describes the first difference.
 * QImages go through Difference() pixel by pixel; MonoBitmaps are judged by operator== and become
 * images only for the report. Failure() joins the two paths: it picks the folder of the current
 * test, takes a free file stem and builds the message. Equal pictures touch no files. The counters
 * behind the stems are static, so they last from one call to the next within the program.
 */
#include "tests/support/picturecompare.h"

#include <QString>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>

namespace detest {

namespace {

namespace fs = std::filesystem;

// test-output/<suite>.<test>; a parameterised test's slashes become '_'.
fs::path OutputFolder()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "outside-a-test";
    // A slash would otherwise open a subfolder: "Sizes/Draw.Line/0" becomes "Sizes_Draw.Line_0".
    std::replace(name.begin(), name.end(), '/', '_');
    return fs::path(DE_BINARY_DIR) / "test-output" / name;
}

// The file stem for a picture pair: a name used again in the same test gets
// a number, so a loop keeps each of its pairs. The folder is emptied the
// first time a test saves, so it never shows pictures of an earlier run.
std::string NextStem(const fs::path& folder, const std::string& name)
{
    static fs::path current;
    static std::map<std::string, int> used;
    // Only the latest folder is remembered, so coming back to a test after another one has saved
    // empties its folder again and restarts the numbers.
    if (folder != current) {
        current = folder;
        used.clear();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    // The first "page" gives the stem "page-", the second "page-2-"; without a name they are ""
    // and "2-".
    const int count = ++used[name];
    std::string stem = name.empty() ? "" : name + "-";
    if (count > 1)
        stem += std::to_string(count) + "-";
    return stem;
}

// A QRgb has alpha in its top byte, so opaque red reads #ffff0000. Leading zeros are not printed:
// fully transparent black is #0.
std::string Hex(QRgb colour)
{
    std::ostringstream text;
    text << '#' << std::hex << colour;
    return text.str();
}

// What differs, or nothing when the pictures are the same.
std::optional<std::string> Difference(const QImage& actual, const QImage& expected)
{
    std::ostringstream text;
    // Sizes come first, because the loop below runs over expected's area and would read outside a
    // smaller actual.
    if (actual.size() != expected.size()) {
        text << "size " << actual.width() << "x" << actual.height() << ", expected " << expected.width()
             << "x" << expected.height();
        return text.str();
    }
    long differing = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (actual.pixel(x, y) == expected.pixel(x, y))
                continue;
            // Only the first difference is described, but the count goes on. The text starts with
            // a space because the total is put before it at the end, as in "3 pixel(s) differ, the
            // first at (4, 0)".
            if (differing++ == 0)
                text << " differ, the first at (" << x << ", " << y << "): " << Hex(actual.pixel(x, y))
                     << ", expected " << Hex(expected.pixel(x, y));
        }
    }
    if (differing == 0)
        return std::nullopt;
    return std::to_string(differing) + " pixel(s)" + text.str();
}

::testing::AssertionResult Failure(const std::string& difference, const QImage& actual,
                                   const QImage& expected, const std::string& name)
{
    const fs::path folder = OutputFolder();
    // Must come before create_directories, since NextStem() may remove the whole folder.
    const std::string stem = NextStem(folder, name);
    const fs::path actualPath = folder / (stem + "actual.png");
    const fs::path expectedPath = folder / (stem + "expected.png");
    std::error_code error;
    fs::create_directories(folder, error);
    // A picture that cannot be saved changes only the message; the result is a failure either way.
    const bool saved = !error && actual.save(QString::fromStdString(actualPath.string()), "PNG") &&
                       expected.save(QString::fromStdString(expectedPath.string()), "PNG");
    auto result = ::testing::AssertionFailure();
    result << "pictures differ" << (name.empty() ? "" : " (" + name + ")") << ": " << difference;
    if (saved)
        result << "\n  actual:   " << actualPath.string() << "\n  expected: " << expectedPath.string();
    else
        result << "\n  (could not save them in " << folder.string() << ")";
    return result;
}

} // namespace

::testing::AssertionResult SamePicture(const QImage& actual, const QImage& expected, const std::string& name)
{
    if (const std::optional<std::string> difference = Difference(actual, expected))
        return Failure(*difference, actual, expected, name);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SamePicture(const plat::MonoBitmap& actual, const plat::MonoBitmap& expected,
                                       const std::string& name)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    const QImage actualImage = actual.ToImage();
    const QImage expectedImage = expected.ToImage();
    // operator== has already found a difference, so the fallback text serves when the two images
    // show none.
    return Failure(Difference(actualImage, expectedImage).value_or("the bits differ"), actualImage,
                   expectedImage, name);
}

} // namespace detest
