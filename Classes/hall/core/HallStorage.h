#pragma once

#include "Classes/hall/core/HallRecords.h"
#include "common/session/Installable.h"

#include <string>

// The stored server lists and accounts as the core uses them. The hall installs the files'
// implementation at start-up; until then `shared()` is null: no server is stored and
// nothing is saved.
//
// Main thread only.
class HallStorage : public Installable<HallStorage> {
public:
    struct Server {
        std::string host;  // empty when no list is stored
        int port = 0;
        int agentGroup = 6;
    };

    virtual Server getHallSvr() = 0;
    virtual Server getDownloadSvr() = 0;  // agentGroup unused
    // count may be 0 (records null): the list becomes empty.
    virtual void saveHallSvr(int count, const _tagSERVER* records) = 0;
    virtual void saveDownloadSvr(int count, const _tagSERVER* records) = 0;
    // A signed-up account (UTF-8 name), remembered with its password.
    virtual void saveUserList20(const std::string& name, int userId, bool remember,
                                const std::string& password) = 0;

protected:
    ~HallStorage() = default;
};
