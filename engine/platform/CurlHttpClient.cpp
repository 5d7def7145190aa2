/*
 * Runs HTTPS requests side by side on the caller's thread through one libcurl multi handle.
 * Sending a request stores a transfer in a map under a rising id and hands its easy handle to the
 * multi handle. Collecting moves the data along, turns finished transfers into answers and frees
 * their curl handles, while the map entry stays until step() delivers it. A request that cannot
 * even start takes the same way out, so its callback also runs from step() and never from inside
 * send().
 */
#include "engine/platform/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <mutex>
#include <string>

#include "engine/core/Log.h"

namespace engine {

// libcurl keeps raw pointers to response and errorBuffer while the easy handle lives, so a
// Transfer must not move in memory. The map therefore owns it through a unique_ptr.
struct CurlHttpClient::Transfer {
  RequestId id = 0;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  Callback onDone;
  HttpResponse response;
  bool finished = false;  // answer ready, waiting for delivery in step()
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

void globalInit() {
  static std::once_flag once;
  // libcurl's global setup has to run before other use of the library; call_once lets several
  // clients share it.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* response = static_cast<HttpResponse*>(user);
  // A body can arrive in several pieces, so each is appended. The data is not zero-terminated, and
  // returning another count than the one received would make curl abort the transfer.
  response->body.append(data, size * count);
  return size * count;
}

std::string trim(std::string s) {
  auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
  // base() of the reverse iterator points just past the last character to keep. For an all-blank
  // text the first erase has already emptied it, and this one removes nothing.
  s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
  return s;
}

std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* response = static_cast<HttpResponse*>(user);
  std::string line(data, size * count);
  // A new status line (after an interim 100 answer) starts a new header set.
  if (line.rfind("HTTP/", 0) == 0) {
    response->headers.clear();
    return size * count;
  }
  // Splits at the first colon, so a value such as "10:15" stays whole. "Content-Type: text/html"
  // plus its line end is stored as "content-type" and "text/html"; the blank line that closes the
  // headers has no colon and is skipped.
  auto colon = line.find(':');
  if (colon == std::string::npos) return size * count;
  std::string name = trim(line.substr(0, colon));
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  response->headers.emplace_back(std::move(name), trim(line.substr(colon + 1)));
  return size * count;
}

}  // namespace

CurlHttpClient::CurlHttpClient(HttpOptions options) : options_(std::move(options)) {
  globalInit();
  multi_ = curl_multi_init();
  if (!multi_) Log::error("http: could not create the transfer set; every request will fail");
}

CurlHttpClient::~CurlHttpClient() {
  // Easy handles must leave the multi handle before it is cleaned up, hence this order.
  for (auto& [id, transfer] : transfers_) release(*transfer);
  transfers_.clear();
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlHttpClient::release(Transfer& transfer) {
  if (transfer.easy) {
    // Detaches the handle from the set before freeing it, as libcurl requires. The header list
    // goes last because curl only borrows it. Nulling both pointers allows a second call, which
    // happens when a finished transfer is cancelled or destroyed.
    if (multi_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer.easy);
    curl_easy_cleanup(transfer.easy);
    transfer.easy = nullptr;
  }
  if (transfer.headerList) {
    curl_slist_free_all(transfer.headerList);
    transfer.headerList = nullptr;
  }
}

HttpClient::RequestId CurlHttpClient::send(HttpRequest request, Callback onDone) {
  auto transfer = std::make_unique<Transfer>();
  transfer->id = ++nextId_;
  transfer->onDone = std::move(onDone);
  // The reference stays valid after the unique_ptr moves into the map, since the object itself
  // does not move.
  Transfer& t = *transfer;
  transfers_.emplace(t.id, std::move(transfer));

  // Only records the failure; the callback waits for the next step(), so a caller gets the id
  // before it gets the answer.
  auto failLater = [&t](std::string why) {
    t.response.networkError = true;
    t.response.error = std::move(why);
    t.finished = true;
    return t.id;
  };
  if (!multi_) return failLater("no transfer set");
  t.easy = curl_easy_init();
  if (!t.easy) return failLater("could not create a transfer");

  CURL* e = t.easy;
  // curl copies string options, so request may go out of scope while the transfer is running.
  curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  // Redirects are not followed: a 3xx status reaches the callback as an ordinary answer with no
  // error flag set.
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options_.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, options_.caFile.c_str());
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, options_.connectTimeoutSeconds);
  curl_easy_setopt(e, CURLOPT_TIMEOUT, options_.totalTimeoutSeconds);
  // Keeps curl from using signals for time-outs, as these would affect the whole process.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // The local server must never be reached through a proxy from the environment.
  curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t.response);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &t.response);

  const bool hasBody = request.method == HttpMethod::Put || request.method == HttpMethod::Post;
  switch (request.method) {
    case HttpMethod::Get: curl_easy_setopt(e, CURLOPT_HTTPGET, 1L); break;
    case HttpMethod::Post: curl_easy_setopt(e, CURLOPT_POST, 1L); break;
    case HttpMethod::Put:
      // PUT is sent as a POST with another verb, so both share the body code below and no read
      // callback is needed.
      curl_easy_setopt(e, CURLOPT_POST, 1L);
      curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT");
      break;
    case HttpMethod::Delete: curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "DELETE"); break;
  }
  if (hasBody) {
    // The size must be set before the copy, or curl would measure the body with strlen and cut it
    // at the first zero byte. The copying option is used because request dies when send() returns.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
  }

  curl_slist* list = nullptr;
  for (const auto& [name, value] : request.headers) list = curl_slist_append(list, (name + ": " + value).c_str());
  if (hasBody) {
    // An empty value removes curl's own form content type.
    list = curl_slist_append(list, ("Content-Type: " + request.contentType).c_str());
    // Removes the Expect header curl may add for larger bodies, which would hold the body back for
    // an interim answer.
    list = curl_slist_append(list, "Expect:");
  }
  // curl does not copy the list, so the transfer keeps it until release().
  t.headerList = list;
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, list);

  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
    release(t);
    return failLater("could not start the transfer");
  }
  return t.id;
}

void CurlHttpClient::cancel(RequestId id) {
  auto it = transfers_.find(id);
  // An unknown or already delivered id is ignored. Otherwise the callback is destroyed without
  // being called.
  if (it == transfers_.end()) return;
  release(*it->second);
  transfers_.erase(it);
}

void CurlHttpClient::collect() {
  if (multi_) {
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* found = nullptr;
      for (auto& [id, transfer] : transfers_)
        if (transfer->easy == msg->easy_handle) found = transfer.get();
      if (!found) continue;
      HttpResponse& r = found->response;
      // Copied out now because the message is no longer valid once release() has removed the
      // handle.
      const CURLcode result = msg->data.result;
      if (result != CURLE_OK) {
        r.networkError = true;
        // The buffer holds the more detailed text when curl wrote one; otherwise the general text
        // for the code is used.
        r.error = found->errorBuffer[0] ? found->errorBuffer : curl_easy_strerror(result);
        if (result == CURLE_OPERATION_TIMEDOUT) r.error = "timed out: " + r.error;
      } else {
        long status = 0;
        curl_easy_getinfo(found->easy, CURLINFO_RESPONSE_CODE, &status);
        r.status = status;
        // A 404 is a completed transfer: httpError is set, networkError stays false and the body
        // is kept.
        r.httpError = status >= 400;
        if (r.httpError) r.error = "HTTP status " + std::to_string(status);
      }
      found->finished = true;
      // Comes last, since the status and the error text above are read from what it frees or
      // detaches.
      release(*found);
    }
  }
}

bool CurlHttpClient::awaitAnswers(double maxSeconds) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(maxSeconds));
  for (;;) {
    collect();
    // Finished but undelivered transfers do not count as open. True means that the next step() can
    // deliver everything, not that callbacks have run.
    const bool open = std::any_of(transfers_.begin(), transfers_.end(),
                                  [](const auto& entry) { return !entry.second->finished; });
    if (!open) return true;
    if (!multi_ || Clock::now() >= end) return false;
    // Sleeps until a socket is ready or 10 ms have passed, so the limit can be overrun by about
    // one such slice.
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, 10, nullptr);
  }
}

void CurlHttpClient::step() {
  collect();

  // Deliver outside the curl loop, in id order, so callbacks may send or
  // cancel freely; a transfer cancelled by an earlier callback stays silent.
  std::vector<RequestId> done;
  for (auto& [id, transfer] : transfers_)
    if (transfer->finished) done.push_back(id);
  for (RequestId id : done) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) continue;
    // Taken out of the map before the call, so the answer outlives the callback, and pending() no
    // longer counts it while the callback runs.
    std::unique_ptr<Transfer> transfer = std::move(it->second);
    transfers_.erase(it);
    if (transfer->onDone) transfer->onDone(transfer->response);
  }
}

std::unique_ptr<HttpClient> makeCurlHttpClient(HttpOptions options) {
  return std::make_unique<CurlHttpClient>(std::move(options));
}

}  // namespace engine
