// The desktop program: the host running the game's application (until the hall's own scenes
// are installed its hall scenes are the stand-in of StandInHall.h), or with --offline the
// offline table, or with --tutorial a tutorial. See HostOptions.h, OfflineTable.h and
// TutorialTable.h for the command line.
#include <cstdio>

#include "app/ContactSheet.h"
#include "app/HallDesktop.h"
#include "app/HallScreenshots.h"
#include "app/Host.h"
#include "app/OfflineTable.h"
#include "app/StandInHall.h"
#include "app/TutorialTable.h"

// Under the leak sanitizer: fontconfig's fonts (held by pango) and D-Bus's buffer (SDL opens it
// for the input method) live as long as the process; neither is a leak of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}

int main(int argc, char** argv) {
    app::OfflineTableOptions offline;
    std::string error;
    app::TutorialTableOptions tutorial;
    if (!app::TutorialTable::takeOptions(argc, argv, &tutorial, &error)) {
        std::fprintf(stderr, "quib: %s\n", error.c_str());
        return 2;
    }
    if (!tutorial.script.empty()) {
        return app::Host::main(argc, argv,
                               [tutorial] { return app::TutorialTable::scene(tutorial); });
    }
    if (!app::OfflineTable::takeOptions(argc, argv, &offline, &error)) {
        std::fprintf(stderr, "quib: %s\n", error.c_str());
        return 2;
    }
    if (!offline.variant.empty()) {
        return app::Host::main(argc, argv, [offline] { return app::OfflineTable::scene(offline); });
    }
    if (!app::takeHallScreenshots(argc, argv, &error)) {
        std::fprintf(stderr, "quib: %s\n", error.c_str());
        return 2;
    }
    app::installHallDesktop(argc, argv);
    return app::Host::mainHall(argc, argv, [] { return app::ContactSheet::create(); });
}
