/*
 * Checks the command line parser with two tables, one of accepted lines with the options they must
 * give and one of refused lines with a piece of the expected message. Both start from options that
 * already hold a value, because success must replace the old contents and failure must leave them
 * untouched. The remaining tests cover the argc/argv form and the usage text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/CommandLine.h"

using game::AppOptions;
using game::CommandLine;

namespace {

using Args = std::vector<std::string>;

struct Accepted {
  const char* name;
  Args args;
  AppOptions want;
};

// Starts from the defaults and applies one edit, so a case states just what its flags change and
// the other fields are compared with their defaults. The plain function pointer accepts lambdas
// without captures.
AppOptions with(void (*edit)(AppOptions&)) {
  AppOptions o;
  edit(o);
  return o;
}

// Compares field by field, so a failure names the field that differs. A new option needs a line
// here, or the tables will not notice it. Exact comparison of seconds works because values such as
// 2.5 have an exact binary form.
void expectSame(const AppOptions& got, const AppOptions& want) {
  EXPECT_EQ(got.headless, want.headless);
  EXPECT_EQ(got.seconds, want.seconds);
  EXPECT_EQ(got.screenshot, want.screenshot);
  EXPECT_EQ(got.serverUrl, want.serverUrl);
  EXPECT_EQ(got.caFile, want.caFile);
  EXPECT_EQ(got.width, want.width);
  EXPECT_EQ(got.height, want.height);
  EXPECT_EQ(got.showHelp, want.showHelp);
}

TEST(CommandLine, AcceptsEachFlagInBothSpellings) {
  const std::vector<Accepted> cases = {
      {"nothing: a window until quit", {}, AppOptions{}},
      {"headless", {"--headless"}, with([](AppOptions& o) { o.headless = true; })},
      {"seconds", {"--seconds", "15"}, with([](AppOptions& o) { o.seconds = 15.0; })},
      {"seconds inline", {"--seconds=2.5"}, with([](AppOptions& o) { o.seconds = 2.5; })},
      {"zero seconds", {"--seconds", "0"}, with([](AppOptions& o) { o.seconds = 0.0; })},
      {"screenshot", {"--screenshot", "shot.png"}, with([](AppOptions& o) { o.screenshot = "shot.png"; })},
      {"screenshot inline, value with '='",
       {"--screenshot=out/a=b.png"},
       with([](AppOptions& o) { o.screenshot = "out/a=b.png"; })},
      {"server", {"--server", "https://localhost:4443/v1"},
       with([](AppOptions& o) { o.serverUrl = "https://localhost:4443/v1"; })},
      {"ca file", {"--ca-file=ca.pem"}, with([](AppOptions& o) { o.caFile = "ca.pem"; })},
      {"size", {"--size", "2340x1080"}, with([](AppOptions& o) { o.width = 2340, o.height = 1080; })},
      {"smallest size", {"--size=16x16"}, with([](AppOptions& o) { o.width = 16, o.height = 16; })},
      {"help", {"--help"}, with([](AppOptions& o) { o.showHelp = true; })},
      {"short help", {"-h"}, with([](AppOptions& o) { o.showHelp = true; })},
      {"the play script's line",
       {"--server", "https://localhost:4443/v1", "--ca-file", "ca.pem", "--headless", "--seconds", "15",
        "--screenshot", "shot.png"},
       with([](AppOptions& o) {
         // Comma operators join the assignments into one statement.
         o.serverUrl = "https://localhost:4443/v1", o.caFile = "ca.pem", o.headless = true, o.seconds = 15.0,
         o.screenshot = "shot.png";
       })},
      {"a later value wins", {"--seconds", "1", "--seconds", "3"}, with([](AppOptions& o) { o.seconds = 3.0; })},
  };
  for (const Accepted& c : cases) {
    SCOPED_TRACE(c.name);
    AppOptions got;
    // The "headless" case, for example, does not set seconds, so it passes only if parse() puts
    // the default back in place of 99.
    got.seconds = 99.0;  // whatever was there is replaced
    std::string error;
    ASSERT_TRUE(CommandLine::parse(c.args, &got, &error)) << error;
    EXPECT_EQ(error, "");
    expectSame(got, c.want);
  }
}

struct Refused {
  Args args;
  const char* mentions;  // part of the message
};

TEST(CommandLine, RefusesBadInputAndLeavesTheOptionsAlone) {
  // The size rows sit at the edges: 15 is one below the 16 accepted above, and 8193 is refused as
  // a height. "1e999" is well formed but too large for a double, while "nan" and "inf" are
  // spellings that common number parsers accept, so they need a refusal of their own.
  const std::vector<Refused> cases = {
      {{"--seconds"}, "--seconds"},
      {{"--seconds", "abc"}, "abc"},
      {{"--seconds", "-1"}, "-1"},
      {{"--seconds", "5s"}, "5s"},
      {{"--seconds", "nan"}, "nan"},
      {{"--seconds", "inf"}, "inf"},
      {{"--seconds", "1e999"}, "1e999"},
      {{"--seconds", ""}, "--seconds"},
      {{"--seconds", "--headless"}, "--headless"},  // a flag is not taken for the missing number
      {{"--screenshot"}, "--screenshot"},
      {{"--screenshot="}, "--screenshot"},
      {{"--server"}, "--server"},
      {{"--ca-file", ""}, "--ca-file"},
      {{"--size", "1920"}, "--size"},
      {{"--size", "1920x"}, "--size"},
      {{"--size", "x1080"}, "--size"},
      {{"--size", "15x1080"}, "--size"},
      {{"--size", "1920x8193"}, "--size"},
      {{"--size", "-1920x1080"}, "--size"},
      {{"--size", "1920x1080x2"}, "--size"},
      {{"--size", "1920 x1080"}, "--size"},
      {{"--headless=yes"}, "--headless=yes"},
      {{"--fullscreen"}, "--fullscreen"},
      {{"save.db"}, "save.db"},
      {{"--headless", "-x"}, "-x"},
  };
  for (const Refused& c : cases) {
    // Brackets keep an empty argument visible in the trace: "--seconds" with "" shows as
    // [--seconds][].
    std::string shown;
    for (const auto& a : c.args) shown += "[" + a + "]";
    SCOPED_TRACE(shown);
    AppOptions got;
    got.screenshot = "kept.png";
    std::string error;
    EXPECT_FALSE(CommandLine::parse(c.args, &got, &error));
    // Looks for a fragment, not the full message, so the wording can change as long as it still
    // names the offending flag or value.
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    EXPECT_EQ(got.screenshot, "kept.png");
    // Matters for {"--headless", "-x"}: the valid flag comes before the bad one, and must still
    // not reach the caller's options.
    EXPECT_FALSE(got.headless);
  }
}

TEST(CommandLine, ArgvFormSkipsTheProgramName) {
  const char* argv[] = {"staryard", "--headless", "--seconds", "2"};
  AppOptions got;
  std::string error;
  ASSERT_TRUE(CommandLine::parse(4, argv, &got, &error)) << error;
  EXPECT_TRUE(got.headless);
  EXPECT_EQ(got.seconds, 2.0);

  // `got` still has headless set from the first call, so false here also shows that a successful
  // parse clears old values.
  const char* onlyProgram[] = {"--headless"};  // argv[0] is never an option
  ASSERT_TRUE(CommandLine::parse(1, onlyProgram, &got, &error));
  EXPECT_FALSE(got.headless);
}

TEST(CommandLine, UsageNamesEveryFlag) {
  const std::string usage = CommandLine::usage("game");
  for (const char* flag : {"--headless", "--seconds", "--screenshot", "--server", "--ca-file", "--size"})
    EXPECT_NE(usage.find(flag), std::string::npos) << flag;
  // rfind() with position 0 can match only at the start, so this tests that the text begins with
  // the given program name.
  EXPECT_EQ(usage.rfind("usage: game", 0), 0u);
}

}  // namespace
