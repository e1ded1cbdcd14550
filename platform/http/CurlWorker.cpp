/*
 * Runs HTTP jobs on one background thread through a libcurl multi handle. submit queues a job
 * under mutex_ and wakes the thread; run takes the queue, start makes a Transfer of each job,
 * libcurl's call-backs fill it, and finish turns it into an HttpResult for finish_, called on the
 * worker thread without the lock. libcurl enforces the connect time-out; the total, read and
 * low-speed limits are checked by Transfer::overdue. running_ and its transfers belong to the
 * worker thread until the destructor has joined it.
 */
#include "platform/http/CurlWorker.h"

#include "platform/http/CurlGlobal.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>

namespace engine {

using SteadyClock = std::chrono::steady_clock;

namespace {

SteadyClock::duration span(double seconds) {
    return std::chrono::duration_cast<SteadyClock::duration>(
        std::chrono::duration<double>(seconds));
}

double seconds(SteadyClock::duration span) {
    return std::chrono::duration<double>(span).count();
}

}  // namespace

// The state of one request. libcurl holds its address as private and call-back data, so it must
// not move: start allocates it, and finish or the destructor deletes it after the easy handle is
// cleaned up.
struct CurlWorker::Transfer {
    uint64_t id = 0;
    CURL* easy = nullptr;
    std::function<int()> openSocket;
    std::string body;  // the POST body, which libcurl reads in place
    std::vector<char> received;
    size_t maxBodySize = 0;
    bool tooLarge = false;
    // libcurl writes here while the handle lives; an empty text means it gave no details.
    char error[CURL_ERROR_SIZE] = {};
    SteadyClock::time_point started{};
    SteadyClock::time_point deadline{};  // of the whole request
    SteadyClock::duration readTimeout{};
    long lowSpeedLimit = 0;
    SteadyClock::duration lowSpeedTime{};
    bool connected = false;
    bool answering = false;  // the first byte of the answer came
    SteadyClock::time_point lastActivity{};
    // The low-speed window runs from the first byte of the answer (silence before it is the
    // read time-out's): its start and its bytes so far.
    SteadyClock::time_point windowStart{};
    size_t windowBytes = 0;

    void connect() {
        // A followed redirect may bring this call again, which restarts the read time-out for the
        // new request.
        connected = true;
        lastActivity = SteadyClock::now();
    }
    void arrived(size_t bytes) {
        lastActivity = SteadyClock::now();
        if (!answering) {
            answering = true;
            windowStart = lastActivity;
        }
        // Header bytes count as well as body bytes, since both call-backs come here.
        windowBytes += bytes;
    }
    bool speedChecked() const { return answering && lowSpeedLimit > 0; }

    // Why the transfer must stop now, or an empty text. A low-speed window that ends well
    // makes way for the next one.
    std::string overdue(SteadyClock::time_point now) {
        char text[128];
        // Checked first and without regard to the connection, so the total limit also covers name
        // lookup and connecting.
        if (now >= deadline) {
            std::snprintf(text, sizeof text, "Total timeout: not done within %.3g s",
                          seconds(deadline - started));
            return text;
        }
        if (!connected) return std::string();
        if (now - lastActivity > readTimeout) {
            std::snprintf(text, sizeof text, "Read timeout: nothing received for %.3g s",
                          seconds(readTimeout));
            return text;
        }
        if (speedChecked() && now - windowStart >= lowSpeedTime) {
            // With a limit of 100 bytes a second over 10 s, a window needs 1000 bytes: 999 stops
            // the transfer, 1000 opens a new window.
            if (windowBytes < lowSpeedLimit * seconds(lowSpeedTime)) {
                std::snprintf(text, sizeof text,
                              "Too slow: fewer than %ld bytes a second for %.3g s", lowSpeedLimit,
                              seconds(lowSpeedTime));
                return text;
            }
            windowStart = now;
            windowBytes = 0;
        }
        return std::string();
    }
    // When overdue may next find a reason.
    SteadyClock::time_point nextCheck() const {
        // Uses the same conditions as overdue; a limit added there needs its moment here too, or
        // the worker may sleep past it.
        SteadyClock::time_point next = deadline;
        if (connected) next = std::min(next, lastActivity + readTimeout);
        if (speedChecked()) next = std::min(next, windowStart + lowSpeedTime);
        return next;
    }
};

namespace {

CURLM* multiOf(void* multi) {
    return static_cast<CURLM*>(multi);
}

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<CurlWorker::Transfer*>(user);
    const size_t bytes = size * count;
    transfer->arrived(bytes);
    // Written as a subtraction so the sum cannot overflow; received never exceeds the maximum, so
    // the difference cannot wrap. With a maximum of 10 and 8 received, a block of 3 is refused
    // whole.
    if (bytes > transfer->maxBodySize - transfer->received.size()) {
        transfer->tooLarge = true;
        return 0;  // libcurl stops the transfer
    }
    transfer->received.insert(transfer->received.end(), data, data + bytes);
    return bytes;
}

size_t onHeader(char*, size_t size, size_t count, void* user) {
    static_cast<CurlWorker::Transfer*>(user)->arrived(size * count);
    // Any other count would make libcurl abort the transfer.
    return size * count;
}

// Called once the connection is up (made or reused), just before the request goes out: the
// read time-out counts from here.
int onConnected(void* user, char*, char*, int, int) {
    static_cast<CurlWorker::Transfer*>(user)->connect();
    return CURL_PREREQFUNC_OK;
}

curl_socket_t onOpenSocket(void* user, curlsocktype, curl_sockaddr*) {
    // The job supplies the socket, and the address libcurl resolved is not used.
    return static_cast<CurlWorker::Transfer*>(user)->openSocket();
}

int onSocketOptions(void*, curl_socket_t, curlsocktype) {
    // Tells libcurl to skip its own connect, as the supplied socket is connected already.
    return CURL_SOCKOPT_ALREADY_CONNECTED;
}

void useFakeTransport(CURL* easy, CurlWorker::Transfer* transfer, curl_slist* everyHost) {
    curl_easy_setopt(easy, CURLOPT_CONNECT_TO, everyHost);
    // An empty proxy also overrides any proxy set in the environment.
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);  // each connection its own socket
    curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, onOpenSocket);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, transfer);
    curl_easy_setopt(easy, CURLOPT_SOCKOPTFUNCTION, onSocketOptions);
}

long millis(double seconds) {
    // Never below 1, because libcurl reads 0 as its default connect time-out. 0.0002 s becomes 1
    // ms, 1.5 s becomes 1500 ms.
    return std::max(1L, static_cast<long>(seconds * 1000.0 + 0.5));
}

void configure(CURL* easy, const HttpJob& job, CurlWorker::Transfer* transfer) {
    curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer);
    // Keeps libcurl from using signals for time-outs, which do not mix with threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Empty means every encoding this libcurl supports; it decodes the body, so onBody counts
    // decoded bytes.
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, millis(job.connectTimeout));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer);
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, onConnected);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, transfer);
    if (transfer->openSocket) {
        // Static because libcurl keeps the list's pointer without copying. The empty host and port
        // match every request, and the numeric target needs no name lookup.
        static curl_slist everyHost = {const_cast<char*>("::127.0.0.1:"), nullptr};
        useFakeTransport(easy, transfer, &everyHost);
    }
    if (job.post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The body is not copied either, so it must already sit in the transfer. The explicit size
        // lets it contain zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(transfer->body.size()));
    }
}

}  // namespace

CurlWorker::CurlWorker(Finish finish) : finish_(std::move(finish)) {
    initCurlOnce();
    multi_ = curl_multi_init();
    thread_ = std::thread([this] { run(); });
}

CurlWorker::~CurlWorker() {
    // Set before the wake-up; the other way round the worker could wake, see no stop and go back
    // to sleep.
    stopping_ = true;
    curl_multi_wakeup(multiOf(multi_));
    thread_.join();
    // Transfers still running are dropped without a call to finish_, and so are jobs still queued.
    for (Transfer* transfer : running_) {
        curl_multi_remove_handle(multiOf(multi_), transfer->easy);
        curl_easy_cleanup(transfer->easy);
        delete transfer;
    }
    curl_multi_cleanup(multiOf(multi_));
}

void CurlWorker::submit(HttpJob job) {
    bool wasEmpty;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        wasEmpty = incoming_.empty();
        incoming_.push_back(std::move(job));
    }
    // A queue that already held jobs has its wake-up on the way: the worker takes them all.
    if (wasEmpty) curl_multi_wakeup(multiOf(multi_));
}

std::vector<HttpJob> CurlWorker::takeIncoming() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Moving out leaves the queue empty, so the next submit sees wasEmpty and sends a wake-up
    // again.
    return std::move(incoming_);
}

void CurlWorker::run() {
    while (!stopping_) {
        for (HttpJob& job : takeIncoming()) start(std::move(job));
        int active = 0;
        curl_multi_perform(multiOf(multi_), &active);
        // Before the overdue check, so a transfer that completed in this round is reported by its
        // result and not as a time-out.
        finishDone();
        finishOverdue();
        // A wake-up sent since the queue was taken is remembered by libcurl and makes this return
        // at once, so a new job does not wait out the sleep.
        curl_multi_poll(multiOf(multi_), nullptr, 0, pollTimeoutMs(), nullptr);
    }
}

void CurlWorker::start(HttpJob job) {
    auto* transfer = new Transfer();
    transfer->id = job.id;
    transfer->body = std::move(job.body);
    transfer->maxBodySize = job.maxBodySize;
    transfer->openSocket = std::move(job.openSocket);
    transfer->started = SteadyClock::now();
    transfer->deadline = transfer->started + span(job.totalTimeout);
    transfer->readTimeout = span(job.readTimeout);
    transfer->lowSpeedLimit = job.lowSpeedLimit;
    transfer->lowSpeedTime = span(job.lowSpeedTime);
    transfer->easy = curl_easy_init();
    if (!transfer->easy) {
        // This transfer never entered running_ or the multi handle, which is why finish tests easy
        // before undoing either.
        finish(transfer, CURLE_OUT_OF_MEMORY, "cannot create a transfer");
        return;
    }
    configure(transfer->easy, job, transfer);
    running_.push_back(transfer);
    curl_multi_add_handle(multiOf(multi_), transfer->easy);
}

void CurlWorker::finishDone() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multiOf(multi_), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        finish(transfer, message->data.result, std::string());
    }
}

void CurlWorker::finishOverdue() {
    const SteadyClock::time_point now = SteadyClock::now();
    // Collected first, because finish erases from running_ and would invalidate the loop above.
    std::vector<std::pair<Transfer*, std::string>> stalled;
    for (Transfer* transfer : running_) {
        std::string reason = transfer->overdue(now);
        if (!reason.empty()) stalled.emplace_back(transfer, std::move(reason));
    }
    for (auto& [transfer, reason] : stalled) {
        finish(transfer, CURLE_OPERATION_TIMEDOUT, std::move(reason));
    }
}

void CurlWorker::finish(Transfer* transfer, int curlCode, std::string error) {
    HttpResult result;
    result.id = transfer->id;
    result.body = std::move(transfer->received);
    if (transfer->easy) {
        // Must be read before the cleanup below frees the handle.
        curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &result.code);
        running_.erase(std::remove(running_.begin(), running_.end(), transfer), running_.end());
        curl_multi_remove_handle(multiOf(multi_), transfer->easy);
        curl_easy_cleanup(transfer->easy);
    }
    // The size limit replaces libcurl's plain write error. Otherwise a reason passed in wins, then
    // the error buffer, then libcurl's general text for the code.
    if (transfer->tooLarge) {
        error = "Body too large: more than " + std::to_string(transfer->maxBodySize) +
                " bytes (decoded)";
    }
    if (curlCode != CURLE_OK && error.empty()) {
        error = transfer->error[0] ? transfer->error : curl_easy_strerror(CURLcode(curlCode));
    }
    // A completed exchange outside 200-299 still fails: a 404 gives "HTTP status 404", with the
    // body kept in the result.
    if (curlCode == CURLE_OK && (result.code < 200 || result.code > 299)) {
        error = "HTTP status " + std::to_string(result.code);
    }
    result.succeeded = error.empty();
    result.error = std::move(error);
    delete transfer;
    finish_(std::move(result));
}

int CurlWorker::pollTimeoutMs() const {
    // Idle, the worker sleeps until woken by a new request or by the stop; with transfers
    // running it wakes in time for the nearest of their deadlines.
    constexpr int kIdleMs = 1000;
    auto nearest = SteadyClock::time_point::max();
    for (const Transfer* transfer : running_) nearest = std::min(nearest, transfer->nextCheck());
    if (nearest == SteadyClock::time_point::max()) return kIdleMs;
    auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(nearest - SteadyClock::now());
    // The cast cuts fractions, so 1 ms is added to avoid waking just too early: 2.7 ms left sleeps
    // 3. A moment already past gives 0.
    return static_cast<int>(std::clamp<long long>(wait.count() + 1, 0, kIdleMs));
}

}  // namespace engine
