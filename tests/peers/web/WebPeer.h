#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace peers {

struct WebPeerOptions {
    double seconds = 60;  // stops on its own after this long
    int checkInActId = 1;
    int today = 0;  // the day of the stand-in's clock: today's reward is day `today % 7`
    // Relief money.
    int welfareCount = 2;
    bool welfareStatus = true;
    int welfareConfigStatus = 1;
    int lowerLimit = 1000;
    int upperLimit = 2000;
    int dailyLimit = 3;
    int sendSilverStatus = 1;
    // The recommender binding: the salt its keys are signed with.
    std::string recommenderSalt;
    // The pay-activity check and the announcement (an empty text answers result_code 0).
    bool hasAward = false;
    std::string announcement;
};

// A stand-in of the activity web service on 127.0.0.1, speaking plain HTTP/1.1 (one request a
// connection): the daily check-in (seven rewards a user, one claim a day, Status 0 for a wrong
// Key), relief money, the promoter's present ("false" once claimed), the recommender binding
// (Status 1 once a user, 0 afterwards or for a wrong md5Key), an activity page, the
// pay-activity check (no award for a wrong Key) and the announcement. What
// it grants it reports through the grant hook, so the stand-in hall can answer it next.
//
// The public operations are safe to call from any thread.
class WebPeer {
public:
    using Grant = std::function<void(int userId, int deposit, int score)>;

    explicit WebPeer(WebPeerOptions options);
    ~WebPeer();
    WebPeer(const WebPeer&) = delete;
    WebPeer& operator=(const WebPeer&) = delete;

    bool start();
    void stop();
    uint16_t port() const { return port_; }
    // "http://127.0.0.1:<port>/".
    std::string base() const;

    void onGrant(Grant grant);
    // The next request of this path is answered with this status code and body.
    void failNext(const std::string& path, int code, const std::string& body = {});
    // The paths asked, in order.
    std::vector<std::string> paths() const;
    void setToday(int day);
    // Changes the options between requests.
    void configure(const std::function<void(WebPeerOptions&)>& change);

private:
    struct Reply {
        int code = 200;
        std::string body;
    };
    void run();
    void serve(int socket);
    Reply answer(const std::string& path, const std::map<std::string, std::string>& query);
    Reply checkInPeriod(const std::map<std::string, std::string>& query);
    Reply checkInClaim(const std::map<std::string, std::string>& query);
    Reply welfare(const std::string& path, const std::map<std::string, std::string>& query);
    Reply present(const std::map<std::string, std::string>& query);
    Reply bindRecommender(const std::map<std::string, std::string>& query);
    Reply hasAward(const std::map<std::string, std::string>& query);
    Reply announcement(const std::map<std::string, std::string>& query);
    bool keyValid(const std::map<std::string, std::string>& query, const char* user,
                  const char* key) const;

    WebPeerOptions options_;
    mutable std::mutex mutex_;  // guards everything below
    std::map<std::string, Reply> failures_;
    std::vector<std::string> paths_;
    std::map<int, int> claimedDays_;  // user -> days claimed so far
    std::map<int, int> lastClaim_;    // user -> the day of the last claim
    std::set<std::string> presented_;
    std::set<std::string> bound_;  // users bound to a recommender
    Grant grant_;
    int listener_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> running_{false};
    std::thread thread_;
};

}  // namespace peers
