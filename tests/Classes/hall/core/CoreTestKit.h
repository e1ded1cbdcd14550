#pragma once

// The core against recording connections: a fixture that makes a fresh core with the fakes,
// delivers messages as the connections would, and reads the records it sent.

#include "Classes/hall/core/CoreImpl.h"
#include "common/text/StringUtils.h"
#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Director.h"
#include "tests/Classes/hall/core/HallCoreFakes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace hallfakes {

// Little-endian words and fixed texts, written by offset.
class Bytes {
public:
    explicit Bytes(size_t size = 0) : bytes_(size, '\0') {}
    Bytes& word(size_t offset, int32_t value) {
        grow(offset + 4);
        std::memcpy(&bytes_[offset], &value, 4);
        return *this;
    }
    Bytes& text(size_t offset, const std::string& value) {
        grow(offset + value.size());
        std::memcpy(&bytes_[offset], value.data(), value.size());
        return *this;
    }
    operator const std::string&() const { return bytes_; }
    const std::string& str() const { return bytes_; }

private:
    void grow(size_t size) {
        if (bytes_.size() < size) bytes_.resize(size, '\0');
    }
    std::string bytes_;
};

inline int32_t wordAt(const std::string& bytes, size_t offset) {
    int32_t value = 0;
    if (offset + 4 <= bytes.size()) std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}
inline std::string textAt(const std::string& bytes, size_t offset, size_t width) {
    if (offset >= bytes.size()) return "";
    std::string field = bytes.substr(offset, width);
    return field.substr(0, field.find('\0'));
}

// The line the fallback of a result id gives.
inline std::string resultText(int id) {
    const char* text = StringUtils::getReturnString(id);
    return std::string("onOtherMessage(") + (text ? text : "") + ")";
}

// One message as a connection hands it to the core.
inline void deliverTo(CoreImpl* core, mc::MCClient* client, int type, int id, int session,
                      const std::string& payload) {
    std::string copy = payload;
    REQUEST request;
    request.nMsgType = type;
    request.nRequestID = id;
    request.nDataLen = static_cast<int>(copy.size());
    request.pData = copy.empty() ? nullptr : &copy[0];
    _tagCONTEXT_HEAD head;
    head.nSessionId = session;
    core->onDataReceived(client, &head, &request);
}

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::shared().reset();
        CoreImpl::purgeCoreImpl();
        core = CoreImpl::sharedCoreImpl();
        core->init(&delegate, &config);
        core->createHallClient();
        hall = maker.clients.back().get();
    }
    void TearDown() override {
        CoreImpl::purgeCoreImpl();
        engine::AutoreleasePool::shared().drain();  // what the frame's end would free
    }

    void deliver(mc::MCClient* client, int type, int id, int session,
                 const std::string& payload = {}) {
        deliverTo(core, client, type, id, session, payload);
    }
    void event(mc::MCClient* client, int id) { deliver(client, 1, id, 0); }
    // The answer to the waited request last sent on that connection.
    void answer(RecordingClient* client, int id, const std::string& payload = {}) {
        deliver(client, 2, id, client->lastSession(), payload);
    }
    // Connected, version checked (state 0): the hall is ready and nothing waits.
    void connectHall(int versionState = 0) {
        event(hall, mc::kEventConnected);
        answer(hall, 10,
               Bytes(kVersionRecordSize).word(0, 2).word(4, 6).word(8, 40).word(12, versionState));
        delegate.calls.clear();
    }
    RecordingClient* openRoom() {
        core->connectRoom("127.0.0.1", "32001");
        RecordingClient* room = maker.clients.back().get();
        event(room, mc::kEventConnected);
        delegate.calls.clear();
        return room;
    }

    ClientMaker maker;
    FakeStorage storage;
    FakeConfig config;
    FakeDelegate delegate;
    CoreImpl* core = nullptr;
    RecordingClient* hall = nullptr;
};

}  // namespace hallfakes
