#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"

namespace engine {

// The platform's web view, as a model: it records what it is asked (its rectangle on screen,
// visibility, the pages loaded and the history) and shows nothing. A page counts as loaded at
// once; the page-finished call-back then runs with its URL (a test may also call
// `finishLoading` itself). Going back returns to the previous page of the history.
//
// Main thread only.
class WebView : public Ref {
public:
    using PageFinished = std::function<void(const std::string& url)>;

    static WebView* create();

    void setRect(Rect rect) { rect_ = rect; }
    Rect getRect() const { return rect_; }
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    void loadURL(const std::string& url);
    void reload();
    bool canGoBack() const { return current_ > 0; }
    void goBack();
    // The page shown ("" before the first).
    std::string getURL() const;
    const std::vector<std::string>& getHistory() const { return history_; }
    // Every URL the view was asked to load, reloads included, in order.
    const std::vector<std::string>& getRequests() const { return requests_; }

    void setOnPageFinished(PageFinished callback) { onPageFinished_ = std::move(callback); }
    void finishLoading(const std::string& url);

private:
    WebView() = default;
    void request(const std::string& url);

    Rect rect_;
    bool visible_ = false;
    std::vector<std::string> history_;
    size_t current_ = 0;
    std::vector<std::string> requests_;
    PageFinished onPageFinished_;
};

}  // namespace engine
