// The contact sheet of our picture set, written for review as the host draws it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/ContactSheet.h"
#include "app/Host.h"
#include "app/SceneApplication.h"
#include "platform/engine/Director.h"

namespace {

TEST(ContactSheetTest, TheHostDrawsTheSheetForReview) {
    // The director is shared by the whole process, so it is reset before the run and again at the
    // end; otherwise a scene or setting from one test would carry over into the next.
    engine::Director::shared().reset();
    app::SceneApplication application([] { return app::ContactSheet::create(); });
    app::HostOptions options;
    options.headless = true;
    options.frames = 2;
    options.screenshotPath = std::string(QUIB_BINARY_DIR) + "/tests/app/screens/contact_sheet.png";
    // Made before the run, so a missing folder can't be what stops the picture; an existing one is
    // left as it is.
    std::filesystem::create_directories(std::filesystem::path(options.screenshotPath).parent_path());
    EXPECT_EQ(app::Host::run(application, options), 0);
    EXPECT_TRUE(std::filesystem::exists(options.screenshotPath));
    std::printf("%s\n", options.screenshotPath.c_str());
    engine::Director::shared().reset();
}

}  // namespace
