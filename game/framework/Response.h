#pragma once

// The one waited request of a table connection: the session the client gave it and what the
// table waits for (the WAITING_... states of GameConnect.h). Both 0 when nothing is pending.
class Response {
public:
    int getSession() const { return session_; }
    int getResponse() const { return waiting_; }
    void setSession(int session) { session_ = session; }
    void setResponse(int waiting) { waiting_ = waiting; }
    // A waited request just sent.
    void wait(int session, int waiting) {
        session_ = session;
        waiting_ = waiting;
    }
    bool isWaiting() const { return waiting_ != 0; }

private:
    int session_ = 0;
    int waiting_ = 0;
};
