#pragma once

#include "platform/http/HttpRequest.h"

#include <string>
#include <vector>

namespace engine {

// What one request came back with. It succeeded when the whole response arrived with a
// status from 200 to 299. A failed one still carries what the server sent (status and body,
// when it answered), and a text saying why it failed; the response code is 0 when no
// answer came at all (refused, unresolved, timed out before the status line).
//
// Handed to the request's call-back and valid during that call only: copy what is kept.
class HttpResponse {
public:
    HttpResponse(const HttpRequest& request, bool succeeded, long code, std::vector<char> body,
                 std::string error)
        : request_(request),
          succeeded_(succeeded),
          code_(code),
          body_(std::move(body)),
          error_(std::move(error)) {}

    const HttpRequest& getHttpRequest() const { return request_; }
    const std::string& getTag() const { return request_.getTag(); }
    bool isSucceed() const { return succeeded_; }
    long getResponseCode() const { return code_; }
    const std::vector<char>& getResponseData() const { return body_; }
    // Empty when the request succeeded.
    const std::string& getErrorBuffer() const { return error_; }

private:
    const HttpRequest& request_;
    bool succeeded_;
    long code_;
    std::vector<char> body_;
    std::string error_;
};

}  // namespace engine
