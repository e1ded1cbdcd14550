#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

class HttpResponse;

// One request for the HTTP client: URL, method, body, a tag the caller chooses and the
// call-back that receives the response on the main thread. A plain value; the client keeps
// its own copy from the moment it is sent.
class HttpRequest {
public:
    enum class Type { GET = 0, POST = 1 };
    using ResponseCallback = std::function<void(const HttpResponse& response)>;
    static constexpr size_t kDefaultMaxBodySize = size_t{16} << 20;

    const std::string& getUrl() const { return url_; }
    void setUrl(std::string url) { url_ = std::move(url); }

    Type getRequestType() const { return type_; }
    void setRequestType(Type type) { type_ = type; }

    // The body of a POST, sent as it is (a form text, by default as
    // "application/x-www-form-urlencoded"). A GET sends no body.
    const std::string& getRequestData() const { return data_; }
    void setRequestData(std::string data) { data_ = std::move(data); }
    void setRequestData(const char* data, size_t size) { data_.assign(data, size); }

    const std::string& getTag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    const ResponseCallback& getResponseCallback() const { return callback_; }
    void setResponseCallback(ResponseCallback callback) { callback_ = std::move(callback); }

    // The most body bytes, once decoded (a gzip body counts unpacked), that the response may
    // bring; a larger body fails the request and is not kept beyond the cap.
    size_t getMaxBodySize() const { return maxBodySize_; }
    void setMaxBodySize(size_t bytes) { maxBodySize_ = bytes; }

private:
    std::string url_;
    Type type_ = Type::GET;
    std::string data_;
    std::string tag_;
    ResponseCallback callback_;
    size_t maxBodySize_ = kDefaultMaxBodySize;
};

}  // namespace engine
