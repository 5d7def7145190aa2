// The table of server calls that must reach the server even across a quit or
// a lost connection. Rows keep the full URL and the body enciphered; the
// records handed out carry them deciphered. The sending logic lives in
// ApiRequest; this is only the table. Each row carries a random call id
// that goes out with every send of it, so that a call sent again after a lost
// reply or a kill is applied once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/ApiCallQueueModel.h"

namespace game {

class ApiCallQueueStore {
 public:
  // Inserts a row with a new call id and returns its row id; 0 without a
  // database connection or when the insert failed.
  static std::int32_t storeApiCall(std::int32_t httpMethod, std::string_view url, std::string_view data);
  // The row with the lowest id, deciphered. A row that no longer deciphers
  // cannot be sent anywhere: it is removed with a log line and the next one
  // is taken.
  static std::optional<ApiCallQueueModel> getNextApiCall();
  // The same, among the rows with an id above `id`.
  static std::optional<ApiCallQueueModel> getNextApiCallAfter(std::int32_t id);
  // Nothing when there is no such row or no connection.
  static void removeApiCall(std::int32_t id);
  static std::int64_t count();
  // 32 lowercase hexadecimal digits from the system's random source; empty
  // when that failed.
  static std::string newCallID();
};

}  // namespace game
