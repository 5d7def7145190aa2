/*
 * Scales and colours the particle system on its own object once, at start. spaceshipType must be
 * set before that, as equipJet does.
 */
#include "battle/combatant/Jet.h"

#include "fleet/SpaceshipAssets.h"
#include "data/GlobalConstants.h"
#include "engine/fx/Gradient.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace game {

void Jet::start() {
  auto* particles = gameObject().getComponent<engine::ParticleSystem>();
  if (!particles) return;
  const SpaceshipAssets& assets = SpaceshipAssets::Instance();
  const float r = GlobalConstants::getScreenRatio();
  const float g = assets.getJetSizeFactor(spaceshipType);
  // Size and speed share one factor, so the flame keeps its proportions.
  particles->setStartSize(r * g * particles->startSize());
  particles->setStartSpeed(r * g * particles->startSpeed());
  particles->setSimulationSpeed(1.0f);
  const auto& colors = assets.getJetColors(spaceshipType);
  // With fewer than two colours the template's colours stay, but the scaling above still applies.
  if (colors.size() < 2) return;
  particles->setColorOverLifetime(engine::Gradient({{colors[0], 0.17f}, {colors[1], 0.47f}},
                                                   {{0.39f, 0.0f}, {0.06f, 0.5f}, {0.0f, 0.7f}}));
  particles->setStartColor(colors[1]);
}

}  // namespace game
