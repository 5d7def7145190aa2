// The real HTTP client on libcurl's multi interface. Transfers advance only
// in step(), which never blocks, so the frame loop drives them once a frame;
// completions are delivered from step(), oldest request first. Only
// HTTPS is spoken, peer and host name are always verified, and every
// transfer has a connect and a total time-out.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/platform/HttpClient.h"

namespace engine {

class CurlHttpClient final : public HttpClient {
 public:
  explicit CurlHttpClient(HttpOptions options = {});
  ~CurlHttpClient() override;  // drops open transfers without callbacks
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  RequestId send(HttpRequest request, Callback onDone) override;
  void cancel(RequestId id) override;
  void step() override;
  std::size_t pending() const override { return transfers_.size(); }
  bool awaitAnswers(double maxSeconds) override;

  const HttpOptions& options() const { return options_; }
  void setOptions(HttpOptions options) { options_ = std::move(options); }  // for later requests

 private:
  struct Transfer;
  void release(Transfer& transfer);
  // Advances the transfers and marks the finished ones; delivers nothing.
  void collect();

  HttpOptions options_;
  void* multi_ = nullptr;  // CURLM*, kept out of the header
  RequestId nextId_ = 0;
  std::map<RequestId, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine
