/*
 * Maps a queued call to its database table, keyed by an auto-increment ID; the description is
 * built once and shared by later calls.
 */
#include "data/ApiCallQueueModel.h"

namespace game {

const SqlTable<ApiCallQueueModel>& ApiCallQueueModel::descriptor() {
  using M = ApiCallQueueModel;
  static const SqlTable<M> table("ApiCallQueueModel", {
      sqlColumn("ID", &M::ID, kAutoIncrementKey),
      sqlColumn("httpMethod", &M::httpMethod),
      sqlColumn("url", &M::url),
      sqlColumn("data", &M::data),
      sqlColumn("callID", &M::callID),
  });
  return table;
}

}  // namespace game
