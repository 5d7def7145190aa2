// What one run of the end-to-end client reported, parsed from its output
// lines ("EVENT key=value ..."), with the questions the tests ask of it.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game::e2e {

struct ClientEvent {
  std::string name;
  std::map<std::string, std::string> fields;
  std::size_t index = 0;  // position in the run

  // The field's value, or "" when absent.
  std::string operator[](const std::string& key) const;
  int number(const std::string& key) const;  // -1 when absent or not a number
};

class ClientLog {
 public:
  ClientLog() = default;
  explicit ClientLog(const std::vector<std::string>& lines);

  const std::vector<ClientEvent>& events() const { return events_; }
  // Events of that name, optionally with one field equal to a value.
  std::vector<ClientEvent> all(const std::string& name, const std::string& key = "",
                               const std::string& value = "") const;
  std::optional<ClientEvent> first(const std::string& name, const std::string& key = "",
                                   const std::string& value = "") const;
  std::size_t count(const std::string& name, const std::string& key = "", const std::string& value = "") const {
    return all(name, key, value).size();
  }
  // Requests the client sent to a path, and the outcomes of those that ended
  // ("200", "500", "network-error"), in order.
  std::size_t sends(const std::string& path) const { return count("http-send", "path", path); }
  std::vector<std::string> outcomes(const std::string& path) const;
  // The whole output, for failure messages.
  std::string text() const;

 private:
  std::vector<ClientEvent> events_;
  std::vector<std::string> lines_;
};

}  // namespace game::e2e
