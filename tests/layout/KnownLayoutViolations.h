// What the layout check still finds on the screens, to be mended: one entry
// per scene, screen shape ("*" for all four), rule and element path. The
// sweep fails on a finding missing here and on an entry that no longer
// occurs, so this list only shrinks. Mend the screen rather than add a line;
// an entry that must stay says why in a comment.
#pragma once

#include <vector>

namespace layout {

struct KnownViolation {
  const char* scene;
  const char* shapes;  // "1920x1080" and so on, or "*" for every shape
  const char* rule;    // "fit", "cover" or "contrast"
  const char* path;
};

inline const std::vector<KnownViolation> kKnownViolations = {
    {"map-early", "1440x1080", "contrast", "PlanetMap/PlanetCanvas/ViewContent/PlanetSlot/Unit/PlanetMine/SpeechBubble/Text"},
    {"map-early", "1440x1080", "cover", "PlanetMap/PlanetCanvas/ViewContent/PlanetSlot/Unit/PlanetMine/SpeechBubble/Text"},
    {"map-late", "*", "contrast", "PlanetMap/PlanetCanvas/ViewContent/PlanetMaterialTransporter/AmountText"},
    {"map-late", "*", "contrast", "PlanetMap/PlanetCanvas/ViewContent/PlanetSlot/Unit/PlanetMine/AmountText"},
    {"map-late", "*", "contrast", "PlanetMap/PlanetCanvas/ViewContent/PlanetSlot/Unit/PlanetMine/UpgradeButton/Label/LabelText"},
    {"map-late", "*", "contrast", "PlanetMap/PlanetCanvas/ViewContent/PlanetSlot/Unit/PlanetMine/UpgradeButton/LevelText"},
    {"map-late", "*", "cover", "PlanetMap/PlanetCanvas/ViewContent/PlanetFactory/AmountText"},
    {"map-late", "*", "cover", "PlanetMap/PlanetCanvas/ViewContent/PlanetMaterialTransporter/Transporter"},
    {"map-late", "*", "cover", "PlanetMap/PlanetCanvas/ViewContent/PlanetSlot/Unit/PlanetMine/AmountText"},
    {"map-late", "*", "cover", "PlanetMap/PlanetCanvas/ViewContent/PlanetSlot/Unit/PlanetMine/UpgradeButton"},
    {"map-late", "*", "cover", "PlanetMap/PlanetCanvas/ViewContent/PlanetSlot/Unit/PlanetMine/UpgradeButton/LevelText"},
    {"map-late", "1440x1080", "fit", "PlanetMap/PlanetCanvas/ViewContent/PlanetSlot/Unit/PlanetMine/UpgradeButton/Label/LabelText"},
    {"map-late", "1440x1080", "fit", "PlanetMap/PlanetCanvas/ViewContent/PlanetSlot/Unit/PlanetMine/UpgradeButton/LevelText"},
    {"map-late", "1920x1080", "cover", "PlanetMap/PlanetCanvas/ViewContent/PlanetSlot/Unit/PlanetMine/UpgradeButton/Label/LabelText"},
    {"map-late", "1920x1080", "fit", "PlanetMap/PlanetCanvas/ViewContent/PlanetSlot/Unit/PlanetMine/NumberBadge/Number"},
    {"map-late", "2340x1080", "contrast", "MainCanvas/MenuLayer/MainMenu/CampaignButton/Level"},
    {"map-late", "2340x1080", "fit", "PlanetMap/PlanetCanvas/ViewContent/PlanetSlot/Unit/PlanetMine/UpgradeButton/Label/LabelText"},
    {"map-late", "2340x1080", "fit", "PlanetMap/PlanetCanvas/ViewContent/PlanetSlot/Unit/PlanetMine/UpgradeButton/LevelText"},
    {"map-mid", "*", "contrast", "PlanetMap/PlanetCanvas/ViewContent/PlanetMaterialTransporter/AmountText"},
    {"map-mid", "*", "contrast", "PlanetMap/PlanetCanvas/ViewContent/PlanetSlot/Unit/PlanetMine/AmountText"},
    {"map-mid", "*", "contrast", "PlanetMap/PlanetCanvas/ViewContent/PlanetSlot/Unit/PlanetMine/UpgradeButton/Label/LabelText"},
    {"map-mid", "*", "contrast", "PlanetMap/PlanetCanvas/ViewContent/PlanetSlot/Unit/PlanetMine/UpgradeButton/LevelText"},
    {"map-mid", "*", "cover", "PlanetMap/PlanetCanvas/ViewContent/PlanetFactory/AmountText"},
    {"map-mid", "*", "cover", "PlanetMap/PlanetCanvas/ViewContent/PlanetSlot/Unit/PlanetMine/UpgradeButton"},
    {"map-mid", "*", "cover", "PlanetMap/PlanetCanvas/ViewContent/PlanetSlot/Unit/PlanetMine/UpgradeButton/Label/LabelText"},
    {"map-mid", "*", "cover", "PlanetMap/PlanetCanvas/ViewContent/PlanetSlot/Unit/PlanetMine/UpgradeButton/LevelText"},
    {"map-mid", "1440x1080", "fit", "PlanetMap/PlanetCanvas/ViewContent/PlanetSlot/Unit/PlanetMine/UpgradeButton/Label/LabelText"},
    {"map-mid", "1440x1080", "fit", "PlanetMap/PlanetCanvas/ViewContent/PlanetSlot/Unit/PlanetMine/UpgradeButton/LevelText"},
    {"map-mid", "1920x1080", "cover", "PlanetMap/PlanetCanvas/ViewContent/PlanetSlot/Unit/PlanetMine/AmountText"},
    {"map-mid", "2340x1080", "contrast", "MainCanvas/MenuLayer/MainMenu/CampaignButton/Level"},
    {"map-mid", "2960x1440", "contrast", "MainCanvas/MenuLayer/MainMenu/CampaignButton/Level"},
    {"map-mid", "2960x1440", "cover", "PlanetMap/PlanetCanvas/ViewContent/PlanetSlot/Unit/PlanetMine/AmountText"},
};

}  // namespace layout
