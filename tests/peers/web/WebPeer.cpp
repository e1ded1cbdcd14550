/*
 * Answers the client's web requests over plain HTTP on the loopback address, from state kept in
 * memory. After start(), one thread accepts connections and handles them one at a time: it reads
 * the request head, splits path and query, lets a scripted failure or the handler for the path
 * make the reply, then closes. The control methods and the handlers share the options, claims and
 * recorded paths under one mutex. Handlers run with it held, and so does the grant callback, which
 * therefore must not call back into a method that locks it.
 */
#include "tests/peers/web/WebPeer.h"

#include "common/config/Settings.h"
#include "common/kit/Md5.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <json/value.h>
#include <json/writer.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace peers {
namespace {

// Gives 32 lower-case hex digits, the form in which the request signatures are compared.
std::string md5Hex(const std::string& text) {
    MD5_CTX context;
    ZekMD5Init(&context, nullptr);
    ZekMD5Update(&context, reinterpret_cast<const unsigned char*>(text.data()),
                 static_cast<unsigned int>(text.size()));
    ZekMD5Final(&context);
    char hex[33];
    // Each call writes two digits and a terminator, which the next call overwrites; the last one
    // lands in hex[32].
    for (int i = 0; i < 16; ++i) std::snprintf(hex + 2 * i, 3, "%02x", context.digest[i]);
    return hex;
}

// Turns "a%20b+c" into "a b c". A '%' with fewer than two characters after it is copied as it
// stands.
std::string unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i] == '+' ? ' ' : text[i];
        }
    }
    return out;
}

// Splits before it decodes, so an escaped '&' stays inside its value: "a=1&b=x%26y" gives a = "1"
// and b = "x&y". Names are not decoded, a piece without '=' is dropped, and a repeated name keeps
// its last value.
std::map<std::string, std::string> parseQuery(const std::string& query) {
    std::map<std::string, std::string> fields;
    size_t at = 0;
    while (at <= query.size()) {
        size_t end = query.find('&', at);
        if (end == std::string::npos) end = query.size();
        std::string pair = query.substr(at, end - at);
        size_t equals = pair.find('=');
        if (equals != std::string::npos) fields[pair.substr(0, equals)] = unescape(pair.substr(equals + 1));
        // Steps past the separator; after the last pair this is size + 1, which ends the loop.
        at = end + 1;
    }
    return fields;
}

// A missing field and one that does not begin with a number both give 0.
int number(const std::map<std::string, std::string>& query, const char* name) {
    auto found = query.find(name);
    return found == query.end() ? 0 : std::atoi(found->second.c_str());
}

std::string text(const std::map<std::string, std::string>& query, const char* name) {
    auto found = query.find(name);
    return found == query.end() ? std::string() : found->second;
}

// Length of the check-in cycle; the eighth claim starts again at the first reward. The handlers
// test for index 6 as its last day, so that number has to change along with this one.
constexpr int kRewards = 7;

}  // namespace

WebPeer::WebPeer(WebPeerOptions options) : options_(options) {}

// The thread uses this object and must be joined before the members go; destroying a joinable
// std::thread would end the process.
WebPeer::~WebPeer() {
    stop();
}

bool WebPeer::start() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) return false;
    int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // Zeroed, so the port is 0 and the system picks a free one; getsockname then reads back which.
    // As listen has already succeeded when start() returns, a client can connect at once.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listener_);
        listener_ = -1;
        return false;
    }
    port_ = ntohs(address.sin_port);
    // Set before the thread starts, or run() could see false and leave immediately.
    running_ = true;
    thread_ = std::thread([this] { run(); });
    return true;
}

void WebPeer::stop() {
    running_ = false;
    // Joined before the listener is closed, so the thread never polls a closed or reused
    // descriptor. The wait covers a request in progress. A second stop() finds nothing to join and
    // no descriptor to close.
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
    listener_ = -1;
}

std::string WebPeer::base() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

void WebPeer::onGrant(Grant grant) {
    std::lock_guard<std::mutex> lock(mutex_);
    grant_ = std::move(grant);
}

// Scripts one reply for a path, given without its query. A second call before the request arrives
// replaces the first.
void WebPeer::failNext(const std::string& path, int code, const std::string& body) {
    std::lock_guard<std::mutex> lock(mutex_);
    failures_[path] = {code, body};
}

std::vector<std::string> WebPeer::paths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return paths_;
}

// The day is only compared for equality with the day of a user's last claim, so any other value
// opens a new claim.
void WebPeer::setToday(int day) {
    std::lock_guard<std::mutex> lock(mutex_);
    options_.today = day;
}

// The change runs with the mutex held: it must not call setToday(), failNext() or another method
// that locks, or it waits for itself.
void WebPeer::configure(const std::function<void(WebPeerOptions&)>& change) {
    std::lock_guard<std::mutex> lock(mutex_);
    change(options_);
}

void WebPeer::run() {
    // The end is fixed once, on the steady clock; changing the seconds later through configure()
    // does not move it.
    auto end = std::chrono::steady_clock::now() +
               std::chrono::milliseconds(static_cast<int64_t>(options_.seconds * 1000));
    while (running_ && std::chrono::steady_clock::now() < end) {
        pollfd waiting{listener_, POLLIN, 0};
        // Short waits let the loop notice stop() or the end of its time within about 20 ms when no
        // client comes.
        if (::poll(&waiting, 1, 20) <= 0) continue;
        int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        // Served on this same thread, so a slow client holds up those behind it.
        serve(client);
        ::close(client);
    }
}

// One request: its head (the body of a GET is none), then the answer and the close.
void WebPeer::serve(int socket) {
    std::string request;
    char chunk[2048];
    // Reads until the blank line that ends the head, or until 64 KiB have come in. A client that
    // closes early or stays silent for two seconds gets no answer.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        pollfd waiting{socket, POLLIN, 0};
        if (::poll(&waiting, 1, 2000) <= 0) return;
        ssize_t got = ::recv(socket, chunk, sizeof chunk, 0);
        if (got <= 0) return;
        request.append(chunk, static_cast<size_t>(got));
    }
    // From "GET /Lottery/GetTelChargeUser?GameCode=x HTTP/1.1" the text between the two spaces is
    // the target. With no space at all, space + 1 wraps round to 0 and the second search fails as
    // well, so the check below catches both.
    size_t space = request.find(' ');
    size_t second = request.find(' ', space + 1);
    if (space == std::string::npos || second == std::string::npos) return;
    std::string target = request.substr(space + 1, second - space - 1);
    size_t mark = target.find('?');
    std::string path = target.substr(0, mark);
    Reply reply;
    {
        // Held while the reply is made, but released before it is sent, so a slow reader does not
        // block the control methods.
        std::lock_guard<std::mutex> lock(mutex_);
        paths_.push_back(path);
        auto failure = failures_.find(path);
        // A scripted failure goes first and is used up. The handler does not run, so a failed
        // claim records nothing and grants nothing, and a retry can still succeed.
        if (failure != failures_.end()) {
            reply = failure->second;
            failures_.erase(failure);
        } else {
            reply = answer(path, parseQuery(mark == std::string::npos ? "" : target.substr(mark + 1)));
        }
    }
    std::string head = "HTTP/1.1 " + std::to_string(reply.code) + " X\r\nContent-Type: " +
                       "application/json; charset=utf-8\r\nContent-Length: " +
                       std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
    // The length in the head counts bytes, not characters, so non-ASCII text comes out right.
    // MSG_NOSIGNAL keeps a client that has already gone from ending the process with SIGPIPE.
    std::string whole = head + reply.body;
    ::send(socket, whole.data(), whole.size(), MSG_NOSIGNAL);
}

// Called with the mutex held, so no handler may lock it again. Paths match exactly, case included,
// except the welfare ones, which share a prefix and are told apart in welfare().
WebPeer::Reply WebPeer::answer(const std::string& path,
                               const std::map<std::string, std::string>& query) {
    if (path == "/checkin/GetCheckInByPeriod") return checkInPeriod(query);
    if (path == "/checkin/addcheckin") return checkInClaim(query);
    if (path.rfind("/FloorReward/", 0) == 0) return welfare(path, query);
    if (path == "/Promote/EActiveAwardPrizes") return present(query);
    if (path == "/spreader/UpdateUserBind") return bindRecommender(query);
    if (path == "/MobileGameActivity/HasAwardByGameAbbr") return hasAward(query);
    if (path == "/Lottery/GetTelChargeUser") return announcement(query);
    if (path == "/MobileGameActivity/Activities") {
        return {200, "<html><body>activities of " + text(query, "UID") + "</body></html>"};
    }
    return {404, "not here"};
}

// The field names are parameters because the two check-in requests spell them differently,
// "UserId" and "Key" against "userid" and "key". For actid 7, user 1001 and time 123 the key is
// the MD5 of "7|1001|123". A time under three characters is refused before any hashing.
bool WebPeer::keyValid(const std::map<std::string, std::string>& query, const char* user,
                       const char* key) const {
    std::string time = text(query, "time");
    if (time.size() < 3) return false;
    std::string expected = md5Hex(text(query, "actid") + "|" + text(query, user) + "|" + time);
    return expected == text(query, key);
}

// Signed with the activity page's key: "key|device|user|time".
WebPeer::Reply WebPeer::hasAward(const std::map<std::string, std::string>& query) {
    std::string time = text(query, "CreateTime");
    std::string expected = md5Hex(Settings::shared().get("activity_sign_key") + "|" +
                                  text(query, "MobileDeviceID") + "|" + text(query, "UID") + "|" +
                                  time);
    // A bad signature still answers with HTTP 200; the refusal is in the body, as in the check-in
    // and binding replies.
    if (time.size() < 3 || expected != text(query, "Key")) {
        return {200, R"({"HasAward":false,"Message":"bad key"})"};
    }
    return {200, std::string(R"({"HasAward":)") + (options_.hasAward ? "true" : "false") + "}"};
}

WebPeer::Reply WebPeer::announcement(const std::map<std::string, std::string>& query) {
    if (text(query, "GameCode").empty() || options_.announcement.empty()) {
        return {200, R"({"result_code":0,"result_msg":""})"};
    }
    Json::Value reply;
    reply["result_code"] = 1;
    reply["result_msg"] = options_.announcement;
    // The announcement is free text, so the JSON writer has to escape its quotes and line breaks;
    // most other bodies only join fixed text and numbers.
    return {200, Json::writeString(Json::StreamWriterBuilder(), reply)};
}

WebPeer::Reply WebPeer::checkInPeriod(const std::map<std::string, std::string>& query) {
    if (!keyValid(query, "UserId", "Key")) return {200, R"({"Status":0,"Message":"bad key"})"};
    int user = number(query, "UserId");
    auto last = lastClaim_.find(user);
    bool claimedToday = last != lastClaim_.end() && last->second == options_.today;
    // A new user gets an entry of 0 here, which changes nothing for a later claim.
    int claimed = claimedDays_[user];
    // With three claims, the last made today, today is index 2; if it was made on another day,
    // today is index 3. After seven the two cases give 6 and 0. A claim today means the count is
    // at least 1, so the subtraction cannot go negative.
    int todayIndex = claimedToday ? (claimed - 1) % kRewards : claimed % kRewards;
    std::string rewards;
    for (int i = 0; i < kRewards; ++i) {
        char reward[200];
        // Days one to six offer 100 to 600 with type 1, the seventh 50 with type 6. checkInClaim()
        // works out the same amounts by itself, so both must change together. Days before today's
        // index count as rewarded, and today's only once claimed.
        std::snprintf(reward, sizeof reward,
                      R"(%s{"ContinueJoinNum":%d,"IsCheck":%s,"IsRewarded":%s,"ItemCode":"D%d","SilverNum":%d,"Type":%d})",
                      i ? "," : "", i + 1, i == todayIndex ? "true" : "false",
                      i < todayIndex || (claimedToday && i == todayIndex) ? "true" : "false", i,
                      i == 6 ? 50 : 100 * (i + 1), i == 6 ? 6 : 1);
        rewards += reward;
    }
    // Status 3 tells that today's reward has been taken, 1 that it is still open.
    return {200, std::string(R"({"Status":)") + (claimedToday ? "3" : "1") +
                     R"(,"Message":"","TotalJoinNum":)" + std::to_string(claimed) +
                     R"(,"Reward":[)" + rewards + "]}"};
}

WebPeer::Reply WebPeer::checkInClaim(const std::map<std::string, std::string>& query) {
    if (!keyValid(query, "userid", "key")) return {200, R"({"Status":0,"Message":"bad key"})"};
    int user = number(query, "userid");
    auto last = lastClaim_.find(user);
    // A second claim on the same day changes no count and grants nothing.
    if (last != lastClaim_.end() && last->second == options_.today) {
        return {200, R"({"Status":10,"Message":"once a day"})"};
    }
    // Taken before the count goes up: a user with seven claims gets index 0 and 100 silver, one
    // with six gets index 6 and the 50.
    int index = claimedDays_[user] % kRewards;
    int silver = index == 6 ? 50 : 100 * (index + 1);
    ++claimedDays_[user];
    lastClaim_[user] = options_.today;
    // The seventh day's amount goes out as the third argument instead of the second, so the call
    // is (user, 0, 50) there and, for instance, (user, 300, 0) on the third day.
    if (grant_) grant_(user, index == 6 ? 0 : silver, index == 6 ? silver : 0);
    return {200, R"({"Status":1,"Message":"ok","SilverNum":)" + std::to_string(silver) + "}"};
}

WebPeer::Reply WebPeer::welfare(const std::string& path,
                                const std::map<std::string, std::string>& query) {
    const WebPeerOptions& o = options_;
    if (path == "/FloorReward/GetPresent") {
        return {200, "{\"Count\":" + std::to_string(o.welfareCount) + ",\"status\":" +
                         (o.welfareStatus ? "true" : "false") +
                         ",\"floorRewardCount\":\"15\",\"floorRewardUserCount\":\"40\"}"};
    }
    if (path == "/FloorReward/GetFAConfig") {
        return {200, "{\"Status\":" + std::to_string(o.welfareConfigStatus) +
                         ",\"StartDate\":0,\"EndData\":0,\"Limit\":{\"DailyLimitNum\":" +
                         std::to_string(o.dailyLimit) + ",\"UserDailyLimitNum\":1,\"LowerLimit\":" +
                         std::to_string(o.lowerLimit) + ",\"UpperLimit\":" +
                         std::to_string(o.upperLimit) + "}}"};
    }
    if (path == "/FloorReward/SendSilver") {
        // A status of 0 or more pays the upper limit; a negative one is only reported. Without a
        // callback the reply is the same, but nothing is granted.
        if (o.sendSilverStatus >= 0 && grant_) grant_(number(query, "UserId"), o.upperLimit, 0);
        return {200, "{\"status\":" + std::to_string(o.sendSilverStatus) + "}"};
    }
    return {404, "not here"};
}

WebPeer::Reply WebPeer::present(const std::map<std::string, std::string>& query) {
    std::string name = text(query, "username");
    // insert() reports whether the name was new, so the first request for a name gets true and
    // later ones false.
    if (!presented_.insert(name).second) return {200, "{\"result\":false}"};
    return {200, "{\"result\":true}"};
}

WebPeer::Reply WebPeer::bindRecommender(const std::map<std::string, std::string>& query) {
    const std::string user = text(query, "userId");
    // The order is new recommender, user, old recommender, salt. A missing old one leaves an empty
    // place between its separators, as in "9|1001||" followed by the salt.
    const std::string expected = md5Hex(text(query, "newSuperiorUserId") + "|" + user + "|" +
                                        text(query, "oldSuperiorUserId") + "|" +
                                        options_.recommenderSalt);
    if (text(query, "md5Key") != expected) return {200, R"({"Status":0,"Message":"bad key"})"};
    // Recorded only after the key matched, so a badly signed request does not use up the user's
    // one binding.
    if (!bound_.insert(user).second) return {200, R"({"Status":2,"Message":"bound already"})"};
    return {200, R"({"Status":1,"Message":"bound"})"};
}

}  // namespace peers
