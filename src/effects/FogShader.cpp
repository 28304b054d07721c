/*
 * Requests the camera's depth texture once at start, then copies the fog colour into the material
 * every frame, so later changes to the field show.
 */
#include "effects/FogShader.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"

void FogShader::onStart() {
  if (auto* cam = object().getComponent<engine::Camera>())
    cam->depthTextureRequested = true;
  else
    engine::logWarning("FogShader on " + object().path() + ": no camera on the object, no depth texture asked for");
}

void FogShader::onFrame() {
  if (_mat) _mat->setColor("_FogColor", _fogColor);
}
