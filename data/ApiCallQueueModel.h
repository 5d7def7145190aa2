// One server call waiting in the local queue until the server accepts it.
// The table keeps url and data enciphered; the queue's store deciphers them
// into the records it returns.
#pragma once

#include <cstdint>
#include <string>

#include "data/SqlTable.h"

namespace game {

struct ApiCallQueueModel {
  std::int32_t ID = 0;
  // PUT 1, POST 2.
  std::int32_t httpMethod = 0;
  std::string url;
  std::string data;
  // Sent with the call so that the server applies it once however often it
  // arrives: random, made when the row is stored. Not a secret.
  std::string callID;

  static const SqlTable<ApiCallQueueModel>& descriptor();
};

}  // namespace game
