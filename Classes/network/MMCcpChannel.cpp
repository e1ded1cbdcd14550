/*
 * Keeps a channel's failure state, set before the delegate is told, so a repeated or nested
 * failure returns early.
 */
#include "Classes/network/MMCcpChannel.h"

#include "Classes/network/MCChannelDelegate.h"

MMCcpChannel::MMCcpChannel(int channelId, const char* host, const char* port)
    : host_(host ? host : ""), port_(port ? port : ""), channelId_(channelId) {}

void MMCcpChannel::exception(int code) {
    if (state_ == kFailed) return;
    state_ = kFailed;
    if (delegate_) delegate_->onException(channelId_, code);
}
