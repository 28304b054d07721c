#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/desktop/GlObjects.h"
#include "platform/desktop/ParticleSim.h"

namespace engine {

class Engine;
class Camera;
class SceneObject;
class MeshCache;
class TextureCache;
struct GpuMesh;

// Draws the world as the drawing camera sees it: mesh and sprite renderers (instanced, one
// draw per submesh and texture; submesh i takes material i, or the last one when there are
// fewer), one directional light and up to eight point lights, linear fog,
// line renderers, particle effects, and the full-screen fog pass when the camera asks for the
// depth texture. With no camera, the frame is cleared to black.
class SceneRenderer {
 public:
  struct Stats {
    int drawCalls = 0;
    int instances = 0;
    int lines = 0;
    int particles = 0;
  };

  SceneRenderer(MeshCache& meshes, TextureCache& textures);
  ~SceneRenderer();
  // False with the shader log when a program does not build.
  bool init(std::string& error);
  // Draws into the default framebuffer of `width` x `height` pixels.
  void draw(Engine& engine, int width, int height);
  const Stats& stats() const { return stats_; }
  // A frame whose world is hidden: nothing of it drawn.
  void skipFrame() { stats_ = {}; }

  struct Instance {
    float model[16];
    float color[4];
    float emission[4];
    float uvST[4];
    float rim[4] = {0, 0, 0, 0};  // the material's rim light colour, strongest at the silhouette
  };
  struct Item {
    const GpuMesh* mesh = nullptr;
    std::uint32_t submesh = 0;  // which of the mesh's index ranges
    GLuint texture = 0;
    bool unlit = false;
    bool twoSided = false;
    int palette = -1;    // a skinned mesh's pose: its first matrix in palettes_; -1 unskinned
    float distance = 0;  // from the camera, for back-to-front sorting
    Instance instance;
  };
  struct FlatVertex {
    float position[3];
    float color[4];
    float uv[2];
  };

 private:
  void collect(Engine& engine, const Camera& camera);
  // The bone palette of a skinned mesh as its animator poses it (the rest pose without one):
  // appended to palettes_, its first index returned.
  int posePalette(const GpuMesh& mesh, const SceneObject& object, float scale);
  void drawItems(std::vector<Item>& items, bool transparent);
  void drawFlat(const std::vector<FlatVertex>& vertices, bool round);
  void ensurePassTargets(int width, int height);

  MeshCache& meshes_;
  TextureCache& textures_;
  // The lit program for `points` point lights, skinned or not, built on first use.
  GLuint litProgram(int points, bool skinned);

  gl::ProgramName lit_[2][9];
  GLuint litPlain_ = 0, litSkinned_ = 0;  // this frame's lit programs
  gl::ProgramName flat_, pass_, sky_;
  gl::Buffer instanceBuffer_, flatBuffer_;
  gl::VertexArray flatVao_, passVao_;
  gl::Framebuffer passFbo_;
  gl::TextureName passColor_, passDepth_;
  int passW_ = 0, passH_ = 0;
  std::vector<Item> opaque_, transparent_;
  std::vector<FlatVertex> lineVerts_, particleVerts_;
  std::vector<ParticleSprite> scratch_;
  std::vector<Instance> upload_;
  std::vector<Mat4> palettes_;
  std::vector<Quat> pose_;
  Stats stats_;
};

}  // namespace engine
