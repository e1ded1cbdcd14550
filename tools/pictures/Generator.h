#pragma once

#include <string>

#include "platform/engine/FrameSizes.h"
#include "tools/pictures/Catalogue.h"

namespace pictures {

// The file beside the pictures that gives the size of every name of the catalogue, drawn or
// not, in the form the engine reads: { "frames": { "name.png": [width, height], ... } }.
constexpr const char* kSizesFile = engine::FrameSizes::kGeneratedFileName;

// Draws every drawn entry of the catalogue as a PNG of its name (".png", or ".jpg" where the
// code names a picture so) into the folder (made when missing), writes the sizes file and
// removes the folder's pictures the catalogue no longer draws. The same catalogue gives the
// same bytes on every run. False with the reason.
bool generate(const Catalogue& catalogue, const std::string& folder, std::string& error);

}  // namespace pictures
