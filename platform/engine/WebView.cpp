/*
 * Moves current_ through history_ and sends every load, reload and step back through request,
 * which logs it and reports it finished.
 */
#include "platform/engine/WebView.h"

namespace engine {

WebView* WebView::create() {
    return autoreleased(new WebView());
}

void WebView::loadURL(const std::string& url) {
    // Loading drops the pages ahead: with A, B, C and B current, loading D leaves A, B, D.
    if (!history_.empty()) history_.resize(current_ + 1);
    history_.push_back(url);
    current_ = history_.size() - 1;
    request(url);
}

void WebView::reload() {
    if (!history_.empty()) request(history_[current_]);
}

void WebView::goBack() {
    if (!canGoBack()) return;
    --current_;
    request(history_[current_]);
}

std::string WebView::getURL() const {
    return history_.empty() ? std::string() : history_[current_];
}

void WebView::request(const std::string& url) {
    requests_.push_back(url);
    finishLoading(url);
}

void WebView::finishLoading(const std::string& url) {
    if (!onPageFinished_) return;
    RefGuard keep(this);
    // A copy, since the call-back may replace onPageFinished_ while running.
    PageFinished callback = onPageFinished_;
    callback(url);
}

}  // namespace engine
