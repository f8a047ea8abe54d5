#pragma once
// The bundle of the default language as the build makes it, loaded once from
// the program folder of the build.
#include "platform/langbundle.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace detest {

inline const plat::LanguageBundle& DefaultBundle()
{
    static const plat::BundleLoad load =
        plat::LoadLanguageBundle(std::filesystem::path(DE_BINARY_DIR) / "bin", "quresXb.dll");
    if (load.bundle == nullptr) {
        ADD_FAILURE() << "the default bundle does not load: " << load.detail;
        static const plat::LanguageBundle empty;
        return empty;
    }
    return *load.bundle;
}

} // namespace detest
