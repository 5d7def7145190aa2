// HTTP client for tests: records every request and lets the test answer each
// one. Answers are queued and delivered in the next step(), like real
// completions, so code under test sees the same order of events as with the
// network. An optional responder answers requests as they are sent.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/HttpClient.h"

namespace engine {

class FakeHttpClient final : public HttpClient {
 public:
  struct Sent {
    RequestId id = 0;
    HttpRequest request;
    bool open = true;  // not yet answered nor cancelled
  };
  using Responder = std::function<std::optional<HttpResponse>(const HttpRequest&)>;

  RequestId send(HttpRequest request, Callback onDone) override;
  void cancel(RequestId id) override;
  void step() override;
  std::size_t pending() const override;  // open requests

  // Every request ever sent, in order.
  const std::vector<Sent>& sent() const { return sent_; }
  const HttpRequest& request(std::size_t index) const { return sent_.at(index).request; }
  std::size_t sentCount() const { return sent_.size(); }
  // Ids of the open requests, oldest first.
  std::vector<RequestId> openIds() const;
  // The oldest open request, if any.
  const Sent* firstOpen() const;
  const Sent* find(RequestId id) const;

  // Answers an open request; delivered at the next step(). False when the id
  // is not open.
  bool respond(RequestId id, HttpResponse response);
  bool respondOk(RequestId id, std::string body,
                 std::vector<std::pair<std::string, std::string>> headers = {});
  bool respondStatus(RequestId id, long status, std::string body = {});
  bool failNetwork(RequestId id, std::string error = "connection refused");
  // Shortcuts on the oldest open request.
  bool respondOkToFirst(std::string body, std::vector<std::pair<std::string, std::string>> headers = {});
  bool respondStatusToFirst(long status, std::string body = {});
  bool failNetworkFirst(std::string error = "connection refused");

  // Called for each request as it is sent; an answer it returns is queued.
  void setResponder(Responder responder) { responder_ = std::move(responder); }

  static HttpResponse ok(std::string body, std::vector<std::pair<std::string, std::string>> headers = {});
  static HttpResponse status(long status, std::string body = {});
  static HttpResponse networkFailure(std::string error = "connection refused");

 private:
  Sent* findOpen(RequestId id);

  struct Answer {
    RequestId id;
    HttpResponse response;
  };
  std::vector<Sent> sent_;
  std::vector<Callback> callbacks_;  // parallel to sent_
  std::vector<Answer> answers_;
  Responder responder_;
  RequestId nextId_ = 0;
};

}  // namespace engine
