// The desktop program: the host running the game's application. Until the hall scenes are
// installed its first scene is the contact sheet of our picture set. See HostOptions.h for
// the command line.
#include "app/ContactSheet.h"
#include "app/Host.h"

// Under the leak sanitizer: fontconfig's fonts (held by pango) and D-Bus's buffer (SDL opens it
// for the input method) live as long as the process; neither is a leak of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}

int main(int argc, char** argv) {
    return app::Host::mainHall(argc, argv, [] { return app::ContactSheet::create(); });
}
