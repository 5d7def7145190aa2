#include "server/ApiCallQueueStore.h"

#include <string>

#include "data/Database.h"
#include "data/Encryption.h"
#include "data/SqlQuery.h"
#include "engine/core/Log.h"

namespace game {

namespace {
SqlConnection* connection() { return Database::Instance().getSqLiteConnection(); }
}  // namespace

std::int32_t ApiCallQueueStore::storeApiCall(std::int32_t httpMethod, std::string_view url, std::string_view data) {
  SqlConnection* db = connection();
  if (!db) return 0;
  ApiCallQueueModel row;
  row.httpMethod = httpMethod;
  row.url = Encryption::Encrypt(url);
  row.data = Encryption::Encrypt(data);
  if (!db->insert(row)) {
    engine::Log::error("stored server call could not be written to the queue table");
    return 0;
  }
  return row.ID;
}

std::optional<ApiCallQueueModel> ApiCallQueueStore::getNextApiCall() { return getNextApiCallAfter(0); }

std::optional<ApiCallQueueModel> ApiCallQueueStore::getNextApiCallAfter(std::int32_t id) {
  SqlConnection* db = connection();
  if (!db) return std::nullopt;
  for (;;) {
    auto row = db->query<ApiCallQueueModel>().where("ID", SqlOp::Greater, SqlValue(std::int64_t{id})).orderBy("ID").first();
    if (!row) return std::nullopt;
    auto url = Encryption::tryDecrypt(row->url);
    auto data = Encryption::tryDecrypt(row->data);
    if (url && data) {
      row->url = std::move(*url);
      row->data = std::move(*data);
      return row;
    }
    engine::Log::error("stored server call " + std::to_string(row->ID) + " does not decipher; removed");
    if (!db->removeByKey<ApiCallQueueModel>(SqlValue(std::int64_t{row->ID}))) return std::nullopt;
  }
}

void ApiCallQueueStore::removeApiCall(std::int32_t id) {
  SqlConnection* db = connection();
  if (!db) return;
  db->removeByKey<ApiCallQueueModel>(SqlValue(std::int64_t{id}));
}

std::int64_t ApiCallQueueStore::count() {
  SqlConnection* db = connection();
  if (!db) return 0;
  return db->query<ApiCallQueueModel>().count();
}

}  // namespace game
