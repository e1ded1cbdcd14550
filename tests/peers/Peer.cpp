/*
 * Runs a loopback server whose sockets are handled on one thread. run() polls the wake pipe, the
 * listener and the conversations, then in each turn runs posted tasks, accepts, reads and writes,
 * fires timed actions and erases finished conversations. Other threads reach that state through
 * call(), which queues a task, wakes the poll and waits for the task, so conversations_ needs no
 * lock. The mutex covers the task queue and the recorded messages. After the lifetime or stop()
 * the loop closes everything, and later tasks run directly on the caller's thread.
 */
#include "tests/peers/Peer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

namespace peers {

namespace {

// The longest a turn waits in poll, which also bounds how late timed actions and the end of the
// lifetime are noticed while nothing arrives.
constexpr int kPollMs = 2;
constexpr auto kCallTimeout = std::chrono::seconds(10);

void setNonBlocking(int descriptor) {
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL, 0) | O_NONBLOCK);
}

}  // namespace

Peer::Peer(Script script, PeerOptions options) : script_(std::move(script)), options_(options) {}

Peer::~Peer() {
    // The thread must be joined before the descriptors are closed, because its loop polls them.
    stop();
    closeListener();
    if (wakeRead_ >= 0) ::close(wakeRead_);
    if (wakeWrite_ >= 0) ::close(wakeWrite_);
}

bool Peer::start(uint16_t port) {
    if (thread_.joinable() || !openListener(port)) return false;
    int pipe[2];
    if (::pipe(pipe) != 0) return false;
    wakeRead_ = pipe[0];
    wakeWrite_ = pipe[1];
    setNonBlocking(wakeRead_);
    setNonBlocking(wakeWrite_);
    // Set before the thread starts, so a call() right after start() is queued rather than run on
    // the caller's thread.
    running_ = true;
    thread_ = std::thread([this] { run(); });
    return true;
}

bool Peer::isRunning() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return running_;
}

void Peer::stop() {
    stopping_ = true;
    wake();
    if (thread_.joinable()) thread_.join();
}

bool Peer::openListener(uint16_t port) {
    int descriptor = ::socket(AF_INET, SOCK_STREAM, 0);
    if (descriptor < 0) return false;
    int on = 1;
    ::setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // Set on the listener before listen(), as accepted sockets take the size over from it.
    if (options_.receiveBuffer > 0) {
        ::setsockopt(descriptor, SOL_SOCKET, SO_RCVBUF, &options_.receiveBuffer,
                     sizeof options_.receiveBuffer);
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    socklen_t length = sizeof address;
    if (::bind(descriptor, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(descriptor, 16) != 0 ||
        ::getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(descriptor);
        return false;
    }
    setNonBlocking(descriptor);
    listener_ = descriptor;
    // With port 0 the system picks one; getsockname() has put it into address, and listenAgain()
    // later asks for the same number.
    port_ = ntohs(address.sin_port);
    return true;
}

void Peer::closeListener() {
    if (listener_ >= 0) ::close(listener_);
    listener_ = -1;
}

void Peer::refuse() {
    call([this] { closeListener(); });
}

bool Peer::listenAgain() {
    bool ok = false;
    call([this, &ok] { ok = listener_ >= 0 || openListener(port_); });
    return ok;
}

void Peer::forEach(const Conversation::Action& action) {
    call([this, &action] {
        for (auto& conversation : conversations_) {
            if (!conversation->finished()) action(*conversation);
        }
    });
}

void Peer::with(int conversationId, const Conversation::Action& action) {
    call([this, conversationId, &action] {
        for (auto& conversation : conversations_) {
            if (conversation->id() == conversationId && !conversation->finished()) {
                action(*conversation);
            }
        }
    });
}

std::vector<PeerMessage> Peer::received() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

size_t Peer::receivedCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_.size();
}

void Peer::record(const PeerMessage& message) {
    std::lock_guard<std::mutex> lock(mutex_);
    received_.push_back(message);
}

void Peer::call(std::function<void()> task) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!running_) {
        // Unlocked first, since the task may take the same mutex, which is not recursive.
        lock.unlock();
        task();
        return;
    }
    // Tasks run in the order posted, so the count of finished ones tells when this one is done:
    // with 4 posted before, the ticket is 5 and the wait ends once tasksRun_ reaches 5. A stopped
    // peer ends the wait too, whether or not the task ran.
    uint64_t ticket = ++tasksPosted_;
    tasks_.push_back(std::move(task));
    lock.unlock();
    wake();
    lock.lock();
    done_.wait_for(lock, kCallTimeout, [&] { return tasksRun_ >= ticket || !running_; });
}

void Peer::runTasks() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The queue is swapped out so tasks run without the lock and callers can go on posting.
        tasks.swap(tasks_);
    }
    for (auto& task : tasks) task();
    std::lock_guard<std::mutex> lock(mutex_);
    tasksRun_ += tasks.size();
    done_.notify_all();
}

void Peer::wake() {
    if (wakeWrite_ < 0) return;
    // A full pipe makes the write fail, which does no harm: the bytes already in it wake poll.
    char byte = 1;
    (void)!::write(wakeWrite_, &byte, 1);
}

void Peer::acceptAll() {
    for (;;) {
        // The listener does not block, so accept4 fails once the backlog is empty and the loop
        // ends. Ids start at 1.
        int descriptor = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK);
        if (descriptor < 0) return;
        conversations_.push_back(std::make_unique<Conversation>(*this, ++accepted_, descriptor));
        ++open_;
        if (script_.onAccept) script_.onAccept(*conversations_.back());
    }
}

void Peer::run() {
    auto end = std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                   std::chrono::duration<double>(options_.lifetimeSeconds));
    std::vector<pollfd> watched;
    while (!stopping_ && std::chrono::steady_clock::now() < end) {
        watched.clear();
        watched.push_back({wakeRead_, POLLIN, 0});
        // poll skips a negative descriptor, so a closed listener keeps its place and the
        // conversations still start at index 2.
        watched.push_back({listener_, static_cast<short>(listener_ >= 0 ? POLLIN : 0), 0});
        for (auto& conversation : conversations_) {
            short events = 0;
            if (conversation->wantsRead()) events |= POLLIN;
            if (conversation->wantsWrite()) events |= POLLOUT;
            watched.push_back({conversation->descriptor(), events, 0});
        }
        ::poll(watched.data(), watched.size(), kPollMs);
        char drain[64];
        while (::read(wakeRead_, drain, sizeof drain) > 0) {
        }
        runTasks();
        // Conversations added by the tasks or the accepts below have no entry in watched.
        size_t served = watched.size() - 2;
        if (listener_ >= 0 && (watched[1].revents & POLLIN)) acceptAll();
        // Entry i + 2 still belongs to conversation i, because new ones are appended and finished
        // ones are erased only after this loop.
        for (size_t i = 0; i < served && i < conversations_.size(); ++i) {
            Conversation& conversation = *conversations_[i];
            const pollfd& entry = watched[i + 2];
            bool reading = entry.events & POLLIN;
            short ready = entry.revents;
            if (!conversation.finished() && (ready & (POLLIN | POLLHUP | POLLERR))) {
                // A client gone while the script does not read would wake poll for ever.
                if (reading) {
                    conversation.onReadable();
                } else if (ready & (POLLHUP | POLLERR)) {
                    conversation.reset();
                }
            }
            if (!conversation.finished() && (ready & POLLOUT)) conversation.onWritable();
        }
        auto now = std::chrono::steady_clock::now();
        for (auto& conversation : conversations_) conversation->runDueActions(now);
        for (auto it = conversations_.begin(); it != conversations_.end();) {
            if ((*it)->finished()) {
                it = conversations_.erase(it);
                --open_;
            } else {
                ++it;
            }
        }
    }
    if (!stopping_) {
        std::fprintf(stderr, "peer on port %u: its lifetime of %g s is over; connects refused\n",
                     static_cast<unsigned>(port_), options_.lifetimeSeconds);
    }
    // A listener left open past the end would take connects into its backlog that nothing
    // accepts: the client would wait for a server that is gone. Refused, it knows at once.
    closeListener();
    conversations_.clear();
    open_ = 0;
    // Releases callers still waiting in call(); later ones run their task themselves.
    std::lock_guard<std::mutex> lock(mutex_);
    running_ = false;
    done_.notify_all();
}

}  // namespace peers
