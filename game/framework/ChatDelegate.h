#pragma once

// Where the chat panel sends what the player wrote: the table layer, which sends it to the
// game server.
class ChatDelegate {
public:
    // A GBK text.
    virtual void chatToTable(const char* text) = 0;

protected:
    ~ChatDelegate() = default;
};
