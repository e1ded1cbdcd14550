#pragma once

class CBuffer;

namespace zr::mobile_proxy {

// Receives what a protobuf_codec produces. Both calls hand over ownership of the buffer
// (delete it when done). Called on the thread that calls the codec (the main thread).
class protobuf_codec_delegate {
public:
    // One complete, valid frame was decoded. payload is null when the frame carries none,
    // and an empty buffer when it carries a payload of zero bytes.
    virtual int onProtobufDecodeSuccess(int msgType, CBuffer* payload, int requestId, int session,
                                        bool needEcho) = 0;
    // One complete frame was encoded, ready to be written to the stream.
    virtual int onProtobufEncodeSuccess(CBuffer* frame) = 0;

protected:
    ~protobuf_codec_delegate() = default;
};

}  // namespace zr::mobile_proxy
