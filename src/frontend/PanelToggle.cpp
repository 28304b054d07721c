/*
 * Switches one referenced scene object on or off. Both operations pass their own object's path
 * along, so the log shows which control has an empty Target.
 */
#include "frontend/PanelToggle.h"

#include "frontend/SceneHelpers.h"

void PanelToggle::describe(engine::TypeInfo<PanelToggle>& t) {
  t.field("Target", &PanelToggle::Target).op("Show", &PanelToggle::Show).op("Hide", &PanelToggle::Hide);
}

void PanelToggle::Show() { frontend::setShown(Target, true, "PanelToggle on " + object().path()); }

void PanelToggle::Hide() { frontend::setShown(Target, false, "PanelToggle on " + object().path()); }
