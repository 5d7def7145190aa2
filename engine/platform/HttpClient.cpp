/*
 * Keeps the process-wide pointer to the current HTTP client, and holds the header lookup and
 * method names that do not depend on which client is installed.
 */
#include "engine/platform/HttpClient.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
// Not owned; null until install() is called and after install(nullptr), so callers of current()
// must allow for null.
HttpClient* g_current = nullptr;

bool equalsIgnoreCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // std::tolower is undefined for negative values, which a plain char may hold.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

std::string HttpResponse::header(const std::string& name) const {
  for (const auto& [key, value] : headers)
    if (equalsIgnoreCase(key, name)) return value;
  return {};
}

const char* toString(HttpMethod method) {
  switch (method) {
    case HttpMethod::Get: return "GET";
    case HttpMethod::Put: return "PUT";
    case HttpMethod::Post: return "POST";
    case HttpMethod::Delete: return "DELETE";
  }
  return "?";
}

HttpClient* HttpClient::current() { return g_current; }
void HttpClient::install(HttpClient* client) { g_current = client; }

}  // namespace engine
