// Under the leak sanitizer: fontconfig keeps the fonts it has read for the life of the process
// (pango holds them in its font map), which is no leak of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
