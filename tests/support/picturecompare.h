#pragma once
// Compares a picture with the one a test expects. On a difference both are
// saved as PNG in the build's test-output/<suite>.<test>/ folder, so the two
// can be looked at side by side, and the failure names the files.
#include "platform/monobitmap.h"

#include <QImage>
#include <gtest/gtest.h>

#include <string>

namespace detest {

// Same size and the same colour in every pixel, whatever the formats.
// name tells the pictures of one test apart: "<name>-actual.png".
// Use as EXPECT_TRUE(detest::SamePicture(actual, expected)).
::testing::AssertionResult SamePicture(const QImage& actual, const QImage& expected,
                                       const std::string& name = {});
// Equal bitmaps, as operator== has it.
::testing::AssertionResult SamePicture(const plat::MonoBitmap& actual, const plat::MonoBitmap& expected,
                                       const std::string& name = {});

} // namespace detest
