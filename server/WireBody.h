// The body of a server call as JSON text: any wire record, or nullptr for a
// call that sends no record (the JSON literal null).
#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "server/wire/WireJson.h"

namespace game {

class WireBody {
 public:
  WireBody(std::nullptr_t) : text_("null") {}
  template <WireRecord T>
  WireBody(const T& record) : text_(toWireText(record)) {}

  // Already written JSON text, as kept in the stored-call queue.
  static WireBody fromJsonText(std::string text) {
    WireBody body(nullptr);
    body.text_ = std::move(text);
    return body;
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace game
