#include "platform/http/HttpClient.h"

#include "platform/base/Log.h"
#include "platform/http/HttpResponse.h"

namespace engine {

namespace {

std::unique_ptr<HttpClient>& instance() {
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
}

bool HttpClient::onMainThread(const char* caller) const {
    if (std::this_thread::get_id() == mainThread_) return true;
    platform::log("HttpClient::%s() called off the main thread; ignored", caller);
    return false;
}

void HttpClient::setTimeoutForConnect(double seconds) {
    if (onMainThread("setTimeoutForConnect") && seconds > 0) connectTimeout_ = seconds;
}

void HttpClient::setTimeoutForRead(double seconds) {
    if (onMainThread("setTimeoutForRead") && seconds > 0) readTimeout_ = seconds;
}

void HttpClient::send(const HttpRequest& request) {
    if (!onMainThread("send")) return;
    if (!worker_) {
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
    pending_.emplace(job.id, request);
    worker_->submit(std::move(job));
}

void HttpClient::arrived(HttpResult result) {
    std::lock_guard<std::mutex> lock(arrivedMutex_);
    arrived_.push_back(std::move(result));
}

int HttpClient::dispatch() {
    if (!onMainThread("dispatch")) return 0;
    std::vector<HttpResult> results;
    {
        std::lock_guard<std::mutex> lock(arrivedMutex_);
        results.swap(arrived_);
    }
    int delivered = 0;
    for (HttpResult& result : results) {
        auto found = pending_.find(result.id);
        if (found == pending_.end()) continue;
        const HttpRequest request = std::move(found->second);
        pending_.erase(found);
        if (!request.getResponseCallback()) continue;
        HttpResponse response(request, result.succeeded, result.code, std::move(result.body),
                              std::move(result.error));
        request.getResponseCallback()(response);
        ++delivered;
    }
    return delivered;
}

}  // namespace engine
