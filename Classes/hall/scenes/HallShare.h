#pragma once

#include <functional>
#include <map>
#include <string>

// What the hall's share dialog asks of the sharing SDK's native bridge: share a dictionary to
// a platform (1 Sina Weibo, 19 SMS, 22 WeChat chat, 23 WeChat timeline) with a handler of the
// response state (1 success, 2 failure), and set a platform's configuration. The start-up
// installs the bridge; until then nothing is shared.
//
// Main thread only.
namespace engine {
class Node;
}

namespace hallshare {

enum Platform { kSinaWeibo = 1, kSms = 19, kWeChatSession = 22, kWeChatTimeline = 23 };
enum State { kSuccess = 1, kFail = 2 };

using Content = std::map<std::string, std::string>;
using Result = std::function<void(int state, int platform)>;

struct Bridge {
    std::function<void(int platform, const Content& content, Result result)> shareContent;
    std::function<void(int platform, const Content& content)> setPlatformConfig;
};

void install(Bridge bridge);
const Bridge& bridge();

// The lobby's share button: hall event 22, the invitation dialog (tag 9, z 90), today kept as
// "lastopendate", "firstopen" 0, and the button's glitter stopped (the button may be null).
constexpr int kDialogTag = 9;
constexpr int kDialogZ = 90;
constexpr int kShareEvent = 22;
void onShareClicked(engine::Node* lobby, engine::Node* shareButton);

}  // namespace hallshare
