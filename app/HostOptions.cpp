/*
 * Reads the command line into one options value, or stops at the first error with a message for
 * the user. Each value is checked as it is read, and rules between options are checked after the
 * loop, so the order of the options does not matter. Zero means "not given" for the counts and
 * times, which is why the parsers refuse it as a value.
 */
#include "app/HostOptions.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/engine/FrameTime.h"

namespace app {

namespace {

constexpr int kMaxFrameSide = 16384;

// The whole text must be a number: an empty text and "12x" both fail. The upper limit fits an int,
// and a number too large for long is clamped by strtol to a value above that limit, so it is
// refused as well.
bool parseInt(const char* text, int min, int* out) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < min || value > 1000000000) return false;
    *out = static_cast<int>(value);
    return true;
}

// strtod also accepts "inf" and "nan"; the finite check turns them away, since a frame count is
// later computed from these times.
bool parseSeconds(const char* text, double* out) {
    char* end = nullptr;
    double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || !std::isfinite(value) || value <= 0) return false;
    *out = value;
    return true;
}

bool parseSize(const std::string& text, engine::Size* out) {
    // Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" fails because
    // "720x2" is not a number.
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int width = 0, height = 0;
    if (!parseInt(text.substr(0, x).c_str(), 1, &width) ||
        !parseInt(text.substr(x + 1).c_str(), 1, &height)) {
        return false;
    }
    if (width > kMaxFrameSide || height > kMaxFrameSide) return false;
    *out = engine::Size(static_cast<float>(width), static_cast<float>(height));
    return true;
}

}  // namespace

std::optional<HostOptions> HostOptions::parse(int argc, const char* const* argv,
                                              std::string* error) {
    HostOptions options;
    // The error pointer may be null; the caller then learns only that parsing failed.
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (flag == "--real-time") {
            options.realTime = true;
            continue;
        }
        if (flag == "--headless" || flag == "--stand-ins") {
            (flag == "--headless" ? options.headless : options.standIns) = true;
            continue;
        }
        bool takesValue = flag == "--size" || flag == "--frames" || flag == "--seconds" ||
                          flag == "--screenshot" || flag == "--screenshot-frame" ||
                          flag == "--settings" || flag == "--background-at" ||
                          flag == "--foreground-at";
        if (!takesValue) return fail("unknown option " + flag);
        if (i + 1 >= argc) return fail(flag + " needs a value");
        // The next argument is taken as the value whatever it looks like, so it is not read as an
        // option itself. When an option is repeated, the last value stands.
        const char* value = argv[++i];
        bool ok = true;
        if (flag == "--size") ok = parseSize(value, &options.frameSize);
        if (flag == "--frames") ok = parseInt(value, 1, &options.frames);
        if (flag == "--seconds") ok = parseSeconds(value, &options.seconds);
        if (flag == "--background-at") ok = parseSeconds(value, &options.backgroundAt);
        if (flag == "--foreground-at") ok = parseSeconds(value, &options.foregroundAt);
        if (flag == "--screenshot") {
            options.screenshotPath = value;
            ok = !options.screenshotPath.empty();
        }
        if (flag == "--screenshot-frame") ok = parseInt(value, 1, &options.screenshotFrame);
        if (flag == "--settings") {
            options.settingsPath = value;
            ok = !options.settingsPath.empty();
        }
        if (!ok) return fail("bad value for " + flag + ": " + value);
    }
    if (options.frames > 0 && options.seconds > 0) {
        return fail("--frames and --seconds cannot both be given");
    }
    if (!options.headless && (options.backgroundAt > 0 || options.foregroundAt > 0)) {
        return fail("--background-at and --foreground-at need --headless");
    }
    if (!options.headless && (options.frames > 0 || options.seconds > 0)) {
        return fail("--frames and --seconds need --headless");
    }
    if (options.screenshotFrame > 0 && options.screenshotPath.empty()) {
        return fail("--screenshot-frame needs --screenshot");
    }
    return options;
}

const char* HostOptions::usage() {
    return "usage: quib [--size WxH] [--headless [--frames N | --seconds S] [--real-time]]\n"
           "            [--screenshot PATH [--screenshot-frame N]]\n"
           "            [--background-at S] [--foreground-at S]\n"
           "            [--settings FILE] [--stand-ins]\n";
}

int HostOptions::headlessFrames(double interval) const {
    if (frames > 0) return frames;
    // Without a count or a time the run lasts one second: 60 frames at an interval of 1/60 s.
    double total = seconds > 0 ? seconds : 1.0;
    // A time that ends within rounding of a frame boundary fills that frame.
    int count = static_cast<int>(std::floor(total / interval + engine::kTimeSlack / interval));
    // A time shorter than a frame still gets one: 0.01 s at 1/60 s is 0.6 of a frame, which floors
    // to 0 and is raised to 1.
    return count > 0 ? count : 1;
}

}  // namespace app
