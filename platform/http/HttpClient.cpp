/*
 * Runs requests on a worker thread and brings their results back to the main thread. A send files
 * a copy of the request in pending_ under a fresh id and submits a job with that id. The worker's
 * call-back puts the result in arrived_, the one container both threads touch, under
 * arrivedMutex_. The scheduler's update then takes it out and matches it to its request by id.
 */
#include "platform/http/HttpClient.h"

#include "platform/base/Log.h"
#include "platform/engine/Scheduler.h"
#include "platform/http/HttpResponse.h"

namespace engine {

namespace {

// Gives the pointer itself, so that reset() can empty it and shared() can fill it again.
std::unique_ptr<HttpClient>& instance() {
    // The scheduler is made first, so that it outlives the client at the end of the process.
    Scheduler::shared();
    static std::unique_ptr<HttpClient> client;
    return client;
}

}  // namespace

HttpClient& HttpClient::shared() {
    std::unique_ptr<HttpClient>& client = instance();
    if (!client) client.reset(new HttpClient());
    return *client;
}

void HttpClient::reset() {
    instance().reset();
}

HttpClient::HttpClient() : mainThread_(std::this_thread::get_id()) {}

HttpClient::~HttpClient() {
    // The worker abandons what it runs and calls nothing once it is gone; what already
    // arrived is dropped with the rest, undelivered.
    worker_.reset();
    // The scheduled update captures this, so it must go before the client does.
    Scheduler::shared().unscheduleUpdate(this);
}

bool HttpClient::onMainThread(const char* caller) const {
    if (std::this_thread::get_id() == mainThread_) return true;
    platform::log("HttpClient::%s() called off the main thread; ignored", caller);
    return false;
}

void HttpClient::setTimeoutForConnect(double seconds) {
    // Zero or a negative time is ignored and the former one stays.
    if (onMainThread("setTimeoutForConnect") && seconds > 0) connectTimeout_ = seconds;
}

void HttpClient::setTimeoutForRead(double seconds) {
    if (onMainThread("setTimeoutForRead") && seconds > 0) readTimeout_ = seconds;
}

void HttpClient::setTimeoutForTotal(double seconds) {
    if (onMainThread("setTimeoutForTotal") && seconds > 0) totalTimeout_ = seconds;
}

void HttpClient::setLowSpeedLimit(long bytesPerSecond, double seconds) {
    // Both values change or neither does; a limit of 0 passes, a period of 0 does not.
    if (!onMainThread("setLowSpeedLimit") || bytesPerSecond < 0 || seconds <= 0) return;
    lowSpeedLimit_ = bytesPerSecond;
    lowSpeedTime_ = seconds;
}

void HttpClient::send(const HttpRequest& request) {
    if (!onMainThread("send")) return;
    if (!worker_) {
        // The lambda runs on the worker thread, so it must touch nothing but what arrivedMutex_
        // guards.
        worker_ =
            std::make_unique<CurlWorker>([this](HttpResult result) { arrived(std::move(result)); });
    }
    HttpJob job;
    job.id = nextId_++;
    job.url = request.getUrl();
    job.post = request.getRequestType() == HttpRequest::Type::POST;
    if (job.post) job.body = request.getRequestData();
    job.connectTimeout = connectTimeout_;
    job.readTimeout = readTimeout_;
    job.totalTimeout = totalTimeout_;
    job.lowSpeedLimit = lowSpeedLimit_;
    job.lowSpeedTime = lowSpeedTime_;
    job.maxBodySize = request.getMaxBodySize();

    Scheduler& scheduler = Scheduler::shared();
    // The frame number goes in with the request, so that deliverOne() can tell a response that
    // came back within the same frame.
    pending_.emplace(job.id, Pending{request, scheduler.frame()});
    // All outstanding requests share one update.
    if (!scheduler.isUpdateScheduled(this)) {
        scheduler.scheduleUpdate(
            this, [this](float) { deliver(); }, kUpdatePriority);
    }
    worker_->submit(std::move(job));
}

void HttpClient::arrived(HttpResult result) {
    std::lock_guard<std::mutex> lock(arrivedMutex_);
    arrived_.push_back(std::move(result));
}

void HttpClient::deliver() {
    std::vector<HttpResult> results;
    // Held results go ahead of newly arrived ones, and the swap leaves held_ empty for those that
    // must wait again.
    results.swap(held_);
    {
        // The lock ends with this block, before any call-back runs, so a slow call-back does not
        // hold up the worker.
        std::lock_guard<std::mutex> lock(arrivedMutex_);
        results.insert(results.end(), std::make_move_iterator(arrived_.begin()),
                       std::make_move_iterator(arrived_.end()));
        arrived_.clear();
    }
    const uint64_t frame = Scheduler::shared().frame();
    for (HttpResult& result : results) {
        if (!deliverOne(result, frame)) held_.push_back(std::move(result));
    }
    // Checked after the call-backs, since one of them may have sent a new request. A held result
    // still has its entry in pending_, which keeps the update alive: sent and answered in frame 7,
    // it is delivered by an update in a later frame.
    if (pending_.empty()) Scheduler::shared().unscheduleUpdate(this);
}

// False when the response came back within the frame that sent its request: it waits.
bool HttpClient::deliverOne(HttpResult& result, uint64_t frame) {
    auto found = pending_.find(result.id);
    if (found == pending_.end()) return true;
    if (found->second.sentInFrame == frame) return false;
    // Taken out of the map before the call-back, which may itself call send() and change pending_.
    // The response refers to this local copy, which outlives the call.
    const HttpRequest request = std::move(found->second.request);
    pending_.erase(found);
    if (request.getResponseCallback()) {
        HttpResponse response(request, result.succeeded, result.code, std::move(result.body),
                              std::move(result.error));
        request.getResponseCallback()(response);
    }
    return true;
}

}  // namespace engine
