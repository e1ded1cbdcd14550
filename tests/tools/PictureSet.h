#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tools/pictures/Catalogue.h"

namespace picturetest {

// The project's catalogue with the string tables of assets/, parsed once.
inline const pictures::Catalogue& projectCatalogue() {
    static const pictures::Catalogue catalogue = [] {
        pictures::Catalogue loaded;
        std::string error;
        std::string assets = std::string(QUIB_SOURCE_DIR) + "/assets";
        EXPECT_TRUE(loaded.load(assets + "/pictures.txt", pictures::loadStrings(assets), error))
            << error;
        return loaded;
    }();
    return catalogue;
}

// Where the build drew the set.
inline std::string buildPictures() {
    return std::string(QUIB_BINARY_DIR) + "/pictures/";
}

}  // namespace picturetest
