/*
 * Keeps server calls in a SQLite table until they are done with; the URL and body are enciphered
 * on the way in and deciphered on the way out. Each access gets its connection through one helper,
 * which first adds the call id column to an older table. Readers walk the rows by rising row id,
 * and reading can change the table: a row that does not decipher is deleted, and a row without a
 * call id gets one. Without a usable database, storing returns 0 and reading finds nothing.
 */
#include "server/ApiCallQueueStore.h"

#include <string>
#include <vector>

#include "data/Database.h"
#include "data/Encryption.h"
#include "data/SqlQuery.h"
#include "engine/core/Log.h"
#include "engine/platform/SecureRandom.h"

namespace game {

namespace {

// A table made before rows carried a call id gets the column, and keeps its
// rows: their ids are made when they are next sent.
bool hasCallIdColumn(SqlConnection& db) {
  const std::string& table = ApiCallQueueModel::descriptor().name();
  std::vector<SqlConnection::Row> rows;
  if (!db.run("SELECT name FROM pragma_table_info(?) WHERE name = 'callID'", {SqlValue(table)}, &rows)) return false;
  if (!rows.empty()) return true;
  engine::Log::info("stored-call table gets its call id column");
  return db.run("ALTER TABLE " + SqlTable<ApiCallQueueModel>::quote(table) + " ADD COLUMN \"callID\" TEXT");
}

// A row from before call ids: its id is made and kept before it is sent.
bool giveCallID(SqlConnection& db, std::int32_t rowID, std::string& callID) {
  callID = ApiCallQueueStore::newCallID();
  if (callID.empty()) return false;
  const std::string& table = ApiCallQueueModel::descriptor().name();
  return db.run("UPDATE " + SqlTable<ApiCallQueueModel>::quote(table) + " SET \"callID\" = ? WHERE \"ID\" = ?",
                {SqlValue(callID), SqlValue(std::int64_t{rowID})});
}

// The column is checked once per opened file, not on every access.
SqlConnection* connection() {
  static std::uint64_t checkedConnection = 0;
  SqlConnection* db = Database::Instance().getSqLiteConnection();
  if (!db) return nullptr;
  // A reopened file raises the count, so it is checked anew; a failed check leaves the old count
  // and is tried again on the next access.
  if (checkedConnection == Database::connectionsOpened()) return db;
  if (!hasCallIdColumn(*db)) return nullptr;
  checkedConnection = Database::connectionsOpened();
  return db;
}

}  // namespace

std::string ApiCallQueueStore::newCallID() {
  unsigned char bytes[16];
  if (!engine::SecureRandom::fill(bytes, sizeof bytes)) {
    engine::Log::error("no call id: the system's random source failed");
    return {};
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string id;
  for (unsigned char b : bytes) {
    // High half first: byte 0xAF gives 10 and 15, so "af"; 16 bytes give 32 digits.
    id += kDigits[b >> 4];
    id += kDigits[b & 15];
  }
  return id;
}

std::int32_t ApiCallQueueStore::storeApiCall(std::int32_t httpMethod, std::string_view url, std::string_view data) {
  SqlConnection* db = connection();
  if (!db) return 0;
  ApiCallQueueModel row;
  row.httpMethod = httpMethod;
  row.url = Encryption::Encrypt(url);
  row.data = Encryption::Encrypt(data);
  row.callID = newCallID();
  // Without an id a repeat could be applied twice; the call is not stored.
  if (row.callID.empty()) return 0;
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
      // The id must be in the table before the row goes out; otherwise a later send would carry a
      // different id and could be applied twice.
      if (row->callID.empty() && !giveCallID(*db, row->ID, row->callID)) return std::nullopt;
      return row;
    }
    engine::Log::error("stored server call " + std::to_string(row->ID) + " does not decipher; removed");
    // Stopping when the delete fails matters: the query would find the same row again and the loop
    // would not end.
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
