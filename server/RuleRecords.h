// Copies wire records into the records the rule stores take. The stores sit
// below the server client and cannot know its wire types, so every server
// record a store files passes through here first.
#pragma once

#include "data/rules/BattleContractRecord.h"
#include "data/rules/HumanResourcesRecord.h"
#include "data/rules/LeaguePointsRecord.h"
#include "data/rules/LootboxRecord.h"
#include "data/rules/PartRecord.h"
#include "data/rules/PartTemplateRecord.h"
#include "data/rules/ResearchRecord.h"
#include "data/rules/SpaceshipRecord.h"
#include "data/rules/SpaceshipTemplateRecord.h"
#include "data/rules/UnitLevelRecord.h"
#include "data/rules/UnitPlayedRecord.h"
#include "data/rules/UnitRecord.h"
#include "data/rules/UnitTimerRecord.h"
#include "server/wire/BattleContractADO.h"
#include "server/wire/HumanResourcesADO.h"
#include "server/wire/LeaguePointsADO.h"
#include "server/wire/LootboxADO.h"
#include "server/wire/PartADO.h"
#include "server/wire/PartTemplateADO.h"
#include "server/wire/ResearchADO.h"
#include "server/wire/SpaceshipADO.h"
#include "server/wire/SpaceshipTemplateADO.h"
#include "server/wire/UnitADO.h"
#include "server/wire/UnitLevelADO.h"
#include "server/wire/UnitPlayedADO.h"
#include "server/wire/UnitTimerADO.h"

namespace game {

// The argument's type picks the overload, so a new wire record needs its own one here and its copy
// in the source file. Each takes a single record by reference: lists are converted element by
// element, and an optional block must be tested for presence before it is passed.
class RuleRecords {
 public:
  static UnitRecord from(const UnitADO& ado);
  // This overload and the next two share one template, which relies on their records having the
  // same member names.
  static UnitLevelRecord from(const UnitLevelADO& ado);
  static UnitPlayedRecord from(const UnitPlayedADO& ado);
  static UnitTimerRecord from(const UnitTimerADO& ado);
  // Absent increase factors arrive in the record as empty text, so a store cannot tell them from
  // factors sent empty.
  static SpaceshipTemplateRecord from(const SpaceshipTemplateADO& ado);
  static SpaceshipRecord from(const SpaceshipADO& ado);
  static PartRecord from(const PartADO& ado);
  // The ten card counts become one list, starting with level 1 at index 0.
  static PartTemplateRecord from(const PartTemplateADO& ado);
  static LeaguePointsRecord from(const LeaguePointsADO& ado);
  static LootboxRecord from(const LootboxADO& ado);
  static HumanResourcesRecord from(const HumanResourcesADO& ado);
  // The five reward triples become slots 0 to 4, one below their wire numbers.
  static BattleContractRecord from(const BattleContractADO& ado);
  static ResearchRecord from(const ResearchADO& ado);
};

}  // namespace game
