/*
 * Routes log lines through one replaceable sink. The level helpers all go through write, which
 * calls whichever sink is current, while LogCapture swaps in its own and puts the earlier one back
 * on destruction, so nested captures must end in reverse order.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

const char* levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void stderrSink(LogLevel level, std::string_view message) {
  // A string_view need not end in a null, so the precision bounds the read.
  std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(message.size()), message.data());
}

// Built on first use, so logging also works during static initialisation.
Log::Sink& sink() {
  static Log::Sink s = stderrSink;
  return s;
}

}  // namespace

void Log::info(std::string_view message) { write(LogLevel::Info, message); }
void Log::warning(std::string_view message) { write(LogLevel::Warning, message); }
void Log::error(std::string_view message) { write(LogLevel::Error, message); }

void Log::write(LogLevel level, std::string_view message) { sink()(level, message); }

Log::Sink Log::setSink(Sink s) {
  Sink previous = sink();
  sink() = s ? std::move(s) : Sink(stderrSink);
  return previous;
}

LogCapture::LogCapture() {
  previous_ = Log::setSink([this](LogLevel, std::string_view message) {
    text_.append(message);
    text_.push_back('\n');
  });
}

LogCapture::~LogCapture() { Log::setSink(previous_); }

}  // namespace engine
