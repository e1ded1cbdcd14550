#pragma once

#include "Classes/hall/scenes/HallWebUrls.h"

#include <cstddef>
#include <string>

// The lobby's two requests to the activity service: whether the user has a pay-activity award
// waiting (the activity button's badge), and the announcement that runs along the top.
namespace payactivity {

constexpr const char* kTag = "GET pay activity";
// Larger answers are not read.
constexpr size_t kBodyMax = 64 * 1024;
// Bytes of the announcement kept, cut at a whole UTF-8 character.
constexpr size_t kAnnouncementMax = 1023;

// "HasAwardByGameAbbr", signed like the activity page.
std::string hasAwardUrl(const hallweb::ActivityFields& fields);
// The announcement of the application.
std::string announcementUrl(const std::string& appName);

// Whether the answer is a JSON object whose "HasAward" is true.
bool readHasAward(const std::string& body);
// The announcement's text when the answer is a JSON object with "result_code" 1 and a
// non-empty text "result_msg"; false (the text untouched) otherwise.
bool readAnnouncement(const std::string& body, std::string& text);

}  // namespace payactivity
