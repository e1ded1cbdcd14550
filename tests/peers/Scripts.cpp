/*
 * Builds a script without state of its own, whose callback sends each payload straight back, or
 * null when there was none.
 */
#include "tests/peers/Scripts.h"

namespace peers {

Script echoScript() {
    Script script;
    script.onMessage = [](Conversation& conversation, const PeerMessage& message) {
        conversation.send(message.requestId, message.session,
                          message.hasPayload ? &message.payload : nullptr, false, message.msgType);
    };
    return script;
}

}  // namespace peers
