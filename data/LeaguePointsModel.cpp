/*
 * Maps a league's points to a two-column table keyed by League, so a league has one row.
 */
#include "data/LeaguePointsModel.h"

namespace game {

const SqlTable<LeaguePointsModel>& LeaguePointsModel::descriptor() {
  using M = LeaguePointsModel;
  static const SqlTable<M> table("LeaguePointsModel", {
      sqlColumn("League", &M::League, kPrimaryKey),
      sqlColumn("Points", &M::Points),
  });
  return table;
}

}  // namespace game
