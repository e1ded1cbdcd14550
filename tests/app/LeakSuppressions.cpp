// Under the leak sanitizer: fontconfig keeps the fonts it has read for the life of the process
// (pango holds them in its font map), and D-Bus, which SDL opens for the input method, keeps a
// buffer; neither is a leak of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}
