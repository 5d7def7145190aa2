/*
 * Hands each request on to the inner client and writes a report line when it goes out, completes
 * or is cancelled while open; open_ holds its entry from send until one of those two endings
 * removes it.
 */
#include "e2e/client/TracingHttpClient.h"

#include <memory>
#include <utility>

#include "e2e/client/ClientReport.h"

namespace game::e2e {

TracingHttpClient::TracingHttpClient(std::unique_ptr<engine::HttpClient> inner, std::string baseUrl)
    : inner_(std::move(inner)), baseUrl_(std::move(baseUrl)) {}

std::string TracingHttpClient::pathOf(const std::string& url) const {
  return url.rfind(baseUrl_, 0) == 0 ? url.substr(baseUrl_.size()) : url;
}

engine::HttpClient::RequestId TracingHttpClient::send(engine::HttpRequest request, Callback onDone) {
  const std::string method = engine::toString(request.method);
  const std::string path = pathOf(request.url);
  ClientReport::line("http-send", {{"method", method}, {"path", path}});
  // The id is boxed and shared because the callback is built before inner_->send returns the
  // number it needs to erase its entry.
  auto id = std::make_shared<RequestId>(0);
  *id = inner_->send(std::move(request), [this, id, method, path, done = std::move(onDone)](const engine::HttpResponse& r) {
    open_.erase(*id);
    ClientReport::line("http-done", {{"method", method},
                                     {"path", path},
                                     {"outcome", r.networkError ? "network-error" : std::to_string(r.status)}});
    if (done) done(r);
  });
  open_[*id] = {method, path};
  return *id;
}

void TracingHttpClient::cancel(RequestId id) {
  // An id without an open entry, such as one already completed, gets no report line but still goes
  // to inner_.
  if (auto it = open_.find(id); it != open_.end()) {
    ClientReport::line("http-cancel", {{"method", it->second.first}, {"path", it->second.second}});
    open_.erase(it);
  }
  inner_->cancel(id);
}

}  // namespace game::e2e
