// The test programs' precompiled headers: the common ones and the test
// frameworks.
#pragma once

#include "precompiled.h"

#include <gtest/gtest.h>

#if __has_include(<QTest>)
#include <QTest>
#endif
