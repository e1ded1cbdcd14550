#pragma once

#include <string>

#include "platform/share/ShareSDK.h"

namespace engine {
class Node;
}

// The table's screenshot for sharing, used by the sharing panel and the result dialog: the
// running scene drawn into a picture taller by half the launcher strip's height, the strip
// ("ic_launcher.png" as a 9-slice, 854/1280 of its height) above it, saved as screenshot.png
// in the Java side's common file folder (the writable folder where it gives none); and its share
// to the WeChat timeline.
//
// Main thread only.
namespace TableScreenShot {

// The folder shared files go to.
std::string folder();
// Draws and saves the screenshot; the strip is added to `holder` while it is drawn. The path,
// or "" when the file could not be written.
std::string save(engine::Node* holder);
// Shares the picture to platform 23: "title" "HLS_SHARE_TITLE", "content"
// "HLS_SHARE_WEIXINSESSION_CONTENT", "image" the path, "type" "1".
void share(const std::string& path, share::ResultHandler handler);
// Logs a share's result and records the success or the failure event (other states: nothing).
void logResult(int state, const char* successEvent, const char* failureEvent);

}  // namespace TableScreenShot
