/*
 * Turns output lines into events, each a name followed by key=value words, and answers queries by
 * scanning them in order. The raw lines are kept beside the events, so text() also shows those
 * that gave no event.
 */
#include "ClientLog.h"

#include <charconv>
#include <sstream>

namespace game::e2e {

std::string ClientEvent::operator[](const std::string& key) const {
  auto it = fields.find(key);
  return it == fields.end() ? std::string() : it->second;
}

// The whole text must parse: "12ms", an empty value and a number too large for int all give -1,
// just as a real "-1" does.
int ClientEvent::number(const std::string& key) const {
  const std::string text = (*this)[key];
  int value = -1;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty() ? value : -1;
}

ClientLog::ClientLog(const std::vector<std::string>& lines) : lines_(lines) {
  for (const std::string& line : lines) {
    std::istringstream words(line);
    ClientEvent event;
    if (!(words >> event.name)) continue;
    std::string word;
    while (words >> word) {
      // Splits at the first '=', so "a=b=c" gives field "a" the value "b=c". A repeated key keeps
      // its last value.
      const auto eq = word.find('=');
      if (eq == std::string::npos) continue;
      event.fields[word.substr(0, eq)] = word.substr(eq + 1);
    }
    event.index = events_.size();
    events_.push_back(std::move(event));
  }
}

// An empty key turns the field filter off. With a key and an empty value, events lacking that
// field match too.
std::vector<ClientEvent> ClientLog::all(const std::string& name, const std::string& key,
                                        const std::string& value) const {
  std::vector<ClientEvent> out;
  for (const ClientEvent& e : events_) {
    if (e.name == name && (key.empty() || e[key] == value)) out.push_back(e);
  }
  return out;
}

std::optional<ClientEvent> ClientLog::first(const std::string& name, const std::string& key,
                                            const std::string& value) const {
  auto found = all(name, key, value);
  if (found.empty()) return std::nullopt;
  return found.front();
}

std::vector<std::string> ClientLog::outcomes(const std::string& path) const {
  std::vector<std::string> out;
  for (const ClientEvent& e : all("http-done", "path", path)) out.push_back(e["outcome"]);
  return out;
}

std::string ClientLog::text() const {
  std::string out;
  for (const std::string& line : lines_) out += line + "\n";
  return out;
}

}  // namespace game::e2e
