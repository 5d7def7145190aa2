/*
 * Maps the stored stock of a unit to its table; the row has its own generated ID, and nothing here
 * makes UnitType and UnitID unique together.
 */
#include "data/UnitStorageStateModel.h"

namespace game {

const SqlTable<UnitStorageStateModel>& UnitStorageStateModel::descriptor() {
  using M = UnitStorageStateModel;
  static const SqlTable<M> table("UnitStorageStateModel", {
      sqlColumn("ID", &M::ID, kAutoIncrementKeyNotNull),
      sqlColumn("UnitType", &M::UnitType),
      sqlColumn("UnitID", &M::UnitID),
      sqlColumn("Value", &M::Value),
      sqlColumn("ValueZeros", &M::ValueZeros),
  });
  return table;
}

}  // namespace game
