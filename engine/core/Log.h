// The engine's log. Game code writes diagnostic lines here; tests capture them
// to check that bad input was reported. Never pass a secret to it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void info(std::string_view message);
  static void warning(std::string_view message);
  static void error(std::string_view message);
  static void write(LogLevel level, std::string_view message);

  // Replaces the sink (stderr by default); returns the previous one so that a
  // test can put it back. An empty sink restores the default.
  static Sink setSink(Sink sink);
};

// Collects every line written while it lives; for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::string& text() const { return text_; }
  bool contains(std::string_view needle) const { return text_.find(needle) != std::string::npos; }
  void clear() { text_.clear(); }

 private:
  std::string text_;
  Log::Sink previous_;
};

}  // namespace engine
