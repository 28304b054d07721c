#pragma once

namespace engine {

// How an animator's object moves, kept by the animator each frame for the pose a skinned mesh
// shows: gaits are played by the distance walked, so the feet keep pace whatever moves the
// object (its controller, a navigation agent, a cutscene's transform track).
struct AnimatorMotion {
  float travelled = 0;     // metres along the ground so far
  float speed = 0;         // m/s along the ground, smoothed over about a tenth of a second
  bool grounded = true;    // the "Grounded" parameter where the controller has one
  float airTime = 0;       // s since it left the ground; 0 on it
  float groundTime = 1e3f; // s since it touched down
  float lastAirTime = 0;   // how long it was off the ground before that
};

}  // namespace engine
