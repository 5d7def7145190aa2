/*
 * Stands in for the network by recording requests and letting the caller or a responder function
 * supply the answers. Sending stores the request and its callback, answering only queues a
 * response, and step() hands the queue to the callbacks. Ids count up from 1 and entries are not
 * removed, so the request and callback of an id are found at index id - 1 in their two lists. A
 * request stays open until its answer is delivered or it is cancelled.
 */
#include "engine/platform/FakeHttpClient.h"

#include <algorithm>
#include <cctype>

namespace engine {

HttpResponse FakeHttpClient::ok(std::string body, std::vector<std::pair<std::string, std::string>> headers) {
  HttpResponse r;
  r.status = 200;
  r.body = std::move(body);
  for (auto& [name, value] : headers) {
    // Names are lowercased as the curl client does, so code under test sees headers in the same
    // form from both.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    r.headers.emplace_back(std::move(name), std::move(value));
  }
  return r;
}

HttpResponse FakeHttpClient::status(long status, std::string body) {
  HttpResponse r;
  r.status = status;
  // From 400 up the answer has the flag and text a real HTTP error gets; 204 or 302 leaves both
  // unset.
  r.httpError = status >= 400;
  r.body = std::move(body);
  if (r.httpError) r.error = "HTTP status " + std::to_string(status);
  return r;
}

HttpResponse FakeHttpClient::networkFailure(std::string error) {
  HttpResponse r;
  r.networkError = true;
  r.error = std::move(error);
  return r;
}

HttpClient::RequestId FakeHttpClient::send(HttpRequest request, Callback onDone) {
  const RequestId id = ++nextId_;
  sent_.push_back(Sent{id, std::move(request), true});
  // Both lists must grow together, or index id - 1 would pair a request with another one's
  // callback.
  callbacks_.push_back(std::move(onDone));
  if (responder_) {
    // Copy: the responder may send more requests and grow sent_.
    HttpRequest copy = sent_.back().request;
    // The responder's answer is only queued, so even then the callback waits for step(). Without
    // an answer the request stays open for a later respond call.
    if (auto answer = responder_(copy)) respond(id, std::move(*answer));
  }
  return id;
}

FakeHttpClient::Sent* FakeHttpClient::findOpen(RequestId id) {
  // Rejects 0 and ids not yet given out; without the test for 0, id - 1 would wrap around.
  if (id == 0 || id > sent_.size()) return nullptr;
  Sent& s = sent_[id - 1];
  return s.open ? &s : nullptr;
}

const FakeHttpClient::Sent* FakeHttpClient::find(RequestId id) const {
  if (id == 0 || id > sent_.size()) return nullptr;
  return &sent_[id - 1];
}

void FakeHttpClient::cancel(RequestId id) {
  if (Sent* s = findOpen(id)) {
    s->open = false;
    // Drops the callback and whatever it holds, while the record of the request stays readable
    // through find().
    callbacks_[id - 1] = nullptr;
  }
  std::erase_if(answers_, [id](const Answer& a) { return a.id == id; });
}

bool FakeHttpClient::respond(RequestId id, HttpResponse response) {
  Sent* s = findOpen(id);
  if (!s) return false;
  // One answer per request: a second one is refused while the first is still queued, and
  // findOpen() refuses it after delivery.
  if (std::any_of(answers_.begin(), answers_.end(), [id](const Answer& a) { return a.id == id; })) return false;
  answers_.push_back(Answer{id, std::move(response)});
  return true;
}

bool FakeHttpClient::respondOk(RequestId id, std::string body,
                               std::vector<std::pair<std::string, std::string>> headers) {
  return respond(id, ok(std::move(body), std::move(headers)));
}
bool FakeHttpClient::respondStatus(RequestId id, long code, std::string body) {
  return respond(id, status(code, std::move(body)));
}
bool FakeHttpClient::failNetwork(RequestId id, std::string error) {
  return respond(id, networkFailure(std::move(error)));
}

std::vector<HttpClient::RequestId> FakeHttpClient::openIds() const {
  std::vector<RequestId> ids;
  for (const auto& s : sent_) {
    if (!s.open) continue;
    // An answered request is still open until step() delivers it, so it is filtered out here. With
    // two requests sent and one answered, this gives one id while pending() gives 2.
    const bool answered =
        std::any_of(answers_.begin(), answers_.end(), [&](const Answer& a) { return a.id == s.id; });
    if (!answered) ids.push_back(s.id);
  }
  return ids;
}

// The oldest request without an answer, so repeated calls to the "first" helpers answer requests
// in the order they were sent.
const FakeHttpClient::Sent* FakeHttpClient::firstOpen() const {
  auto ids = openIds();
  return ids.empty() ? nullptr : find(ids.front());
}

bool FakeHttpClient::respondOkToFirst(std::string body, std::vector<std::pair<std::string, std::string>> headers) {
  const Sent* s = firstOpen();
  return s && respondOk(s->id, std::move(body), std::move(headers));
}
bool FakeHttpClient::respondStatusToFirst(long code, std::string body) {
  const Sent* s = firstOpen();
  return s && respondStatus(s->id, code, std::move(body));
}
bool FakeHttpClient::failNetworkFirst(std::string error) {
  const Sent* s = firstOpen();
  return s && failNetwork(s->id, std::move(error));
}

std::size_t FakeHttpClient::pending() const {
  return static_cast<std::size_t>(std::count_if(sent_.begin(), sent_.end(), [](const Sent& s) { return s.open; }));
}

void FakeHttpClient::step() {
  // Answers given while delivering (from callbacks) wait for the next step.
  std::vector<Answer> due;
  // Leaves answers_ empty before any callback runs, so callbacks can queue or cancel answers
  // without disturbing this loop.
  due.swap(answers_);
  for (auto& answer : due) {
    Sent* s = findOpen(answer.id);
    if (!s) continue;  // cancelled by an earlier callback
    // Closed before the call, so a callback that cancels or answers its own request changes
    // nothing.
    s->open = false;
    // Moved to a local because the callback may send a request and grow callbacks_ while it is
    // running.
    Callback cb = std::move(callbacks_[answer.id - 1]);
    callbacks_[answer.id - 1] = nullptr;
    if (cb) cb(answer.response);
  }
}

}  // namespace engine
