// Wraps the real HTTP client and reports every request the client sends and
// how it ended (method, path and status only), so that a test can hold the
// client's own count of sends against the server's count of arrivals.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/platform/HttpClient.h"

namespace game::e2e {

class TracingHttpClient final : public engine::HttpClient {
 public:
  TracingHttpClient(std::unique_ptr<engine::HttpClient> inner, std::string baseUrl);

  RequestId send(engine::HttpRequest request, Callback onDone) override;
  void cancel(RequestId id) override;
  void step() override { inner_->step(); }
  std::size_t pending() const override { return inner_->pending(); }

 private:
  // The path after the base address, or the whole URL for another address.
  std::string pathOf(const std::string& url) const;

  std::unique_ptr<engine::HttpClient> inner_;
  std::string baseUrl_;
  // Method and path of each open request, for the report of a cancel.
  std::map<RequestId, std::pair<std::string, std::string>> open_;
};

}  // namespace game::e2e
