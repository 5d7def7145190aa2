/*
 * Maps the version row to its table, with Version as primary key.
 */
#include "data/VersionModel.h"

namespace game {

const SqlTable<VersionModel>& VersionModel::descriptor() {
  using M = VersionModel;
  static const SqlTable<M> table("VersionModel", {sqlColumn("Version", &M::Version, kPrimaryKey)});
  return table;
}

}  // namespace game
