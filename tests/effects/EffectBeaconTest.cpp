// A goal's beacon goes out with its marker's particles.
#include <gtest/gtest.h>

#include "effects/EffectBeacon.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "support/TestEngine.h"

TEST(EffectBeacon, DrawnWhileItsMarkerEmitsAndOutWhenItStops) {
  testing_support::TestEngine t;
  auto* marker = t.engine.createObject("Marker");
  auto* fx = marker->addComponent<engine::ParticleEffect>();
  // Nothing but the hierarchy links the two here: the particles sit on the marker, the pillar's
  // renderer on its child.
  auto* beacon = t.engine.createObject("Beacon", marker);
  auto* pillar = beacon->addComponent<engine::MeshRenderer>();
  beacon->addComponent<EffectBeacon>();
  t.frames(2);
  ASSERT_TRUE(fx->isEmitting());
  EXPECT_TRUE(pillar->enabled());
  fx->stop();  // the goal is reached
  t.frames(1);
  EXPECT_FALSE(pillar->enabled());
  // Restarted particles must bring the pillar back, so the beacon has to keep watching its marker
  // while the pillar is hidden.
  fx->play();
  t.frames(1);
  EXPECT_TRUE(pillar->enabled());
}
