// Replies the client refuses or must read without stalling: one above the
// size limit is unreadable with a log line, one with a huge number of keys is
// read with its known keys found.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "server/wire/WireRecords.h"

using namespace game;

namespace {

// A success reply padded with spaces to exactly `size` bytes.
std::string paddedSuccess(std::size_t size) {
  const std::string reply = R"({"s":true,"e":null})";
  return reply + std::string(size - reply.size(), ' ');
}

TEST(WireReplyLimits, ReplyAboveFourMebibytesIsRefusedWithALogLine) {
  struct Case {
    std::size_t size;
    bool readable;
  };
  for (const Case c : {Case{kMaxWireReplyBytes, true}, Case{kMaxWireReplyBytes + 1, false},
                       Case{64 * 1024 * 1024, false}}) {
    SCOPED_TRACE(c.size);
    engine::LogCapture log;
    auto reply = parseWire<SuccessResponseACO>(paddedSuccess(c.size));
    EXPECT_EQ(reply.has_value(), c.readable);
    if (reply) {
      EXPECT_TRUE(reply->success);
    }
    EXPECT_EQ(log.contains("above the limit"), !c.readable);
  }
  EXPECT_EQ(kMaxWireReplyBytes, 4u * 1024 * 1024);
}

TEST(WireReplyLimits, ReplyWithAHundredThousandKeysIsRead) {
  std::string text = "{";
  for (int i = 0; i < 100000; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  // The known keys come last, after every unknown one.
  text += R"("e":"late","s":true})";
  auto reply = parseWire<SuccessResponseACO>(text);
  ASSERT_TRUE(reply);
  EXPECT_TRUE(reply->success);
  EXPECT_EQ(reply->error, "late");
}

TEST(WireReplyLimits, RecordsAreStillWrittenInProtocolOrder) {
  auto reply = parseWire<SpaceshipPurchasedResponse>(
      R"({"d":{"a":{"g":3,"f":20,"e":1,"d":-1,"c":2,"b":7,"a":11}},"s":true})");
  ASSERT_TRUE(reply);
  EXPECT_EQ(toWireText(*reply), R"({"s":true,"d":{"a":{"a":11,"b":7,"c":2,"d":-1,"e":1,"f":20,"g":3}}})");
}

}  // namespace
