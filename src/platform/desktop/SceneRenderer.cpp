/*
 * Draws one frame of the scene as its main camera sees it. draw() has collect() walk the object
 * tree and sort what is visible into opaque and transparent items, line and particle triangles and
 * bone palettes, then submits these lists in a fixed order: opaque, sky, optional full-screen fog
 * pass, transparent, lines, particles. Items with the same mesh part, texture and settings are
 * merged into instanced draws. The lists are members refilled for each frame, and items refer to
 * palettes by index, so collect() must finish before anything is drawn. init() must succeed first,
 * with a GL context current.
 */
#include "platform/desktop/SceneRenderer.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include <glm/gtc/type_ptr.hpp>

#include "platform/animation/Animator.h"
#include "platform/animation/SkinPose.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/desktop/MeshCache.h"
#include "platform/desktop/SceneShaders.h"
#include "platform/desktop/SkinPalette.h"
#include "platform/desktop/TextureCache.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {

namespace {

static_assert(std::size_t(shaders::kMaxBones) == kMaxMeshBones, "the skinned shader's palette holds every bone a mesh may have");

// The most particles one effect shows; older ones are dropped first.
constexpr std::size_t kParticleCap = 400;

// Takes the six clip planes out of a view-projection matrix. A point is inside when -w <= x <= w,
// and likewise for y and z, so each plane is the matrix's fourth row plus or minus another row;
// GLM stores columns, hence the transpose. Dividing by the normal's length makes plane distances
// world units, which sphereVisible() needs to compare them with a radius.
void frustumPlanes(const Mat4& m, glm::vec4 out[6]) {
  const glm::mat4 t = glm::transpose(m);
  out[0] = t[3] + t[0];
  out[1] = t[3] - t[0];
  out[2] = t[3] + t[1];
  out[3] = t[3] - t[1];
  out[4] = t[3] + t[2];
  out[5] = t[3] - t[2];
  for (int i = 0; i < 6; ++i) out[i] /= glm::length(Vec3(out[i]));
}

// Rejects a sphere only when it lies wholly behind one plane. One near a frustum corner may pass
// while out of view, which costs a draw but never drops something visible.
bool sphereVisible(const glm::vec4 planes[6], const Vec3& c, float r) {
  for (int i = 0; i < 6; ++i)
    if (glm::dot(Vec3(planes[i]), c) + planes[i].w < -r) return false;
  return true;
}

void fill4(float* dst, const glm::vec4& v) { std::memcpy(dst, glm::value_ptr(v), sizeof(float) * 4); }

// Gives -1 for a uniform the program does not use; GL ignores writes to location -1, so callers
// need no check.
GLint loc(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

// The corners must go round the quad in order, since it is split along the diagonal from corner 0
// to corner 2. Each quad adds six vertices, as drawFlat() draws without indices.
void pushQuad(std::vector<SceneRenderer::FlatVertex>& out, const Vec3 corners[4], const Color& c) {
  static const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i : {0, 1, 2, 0, 2, 3})
    out.push_back({{corners[i].x, corners[i].y, corners[i].z}, {c.x, c.y, c.z, c.w}, {uvs[i][0], uvs[i][1]}});
}

}  // namespace

SceneRenderer::SceneRenderer(MeshCache& meshes, TextureCache& textures) : meshes_(meshes), textures_(textures) {}
SceneRenderer::~SceneRenderer() = default;

// The number of point lights is compiled into the shader, so each count has its own program,
// skinned and plain, built when a frame first needs it. Returns 0 when the build fails.
GLuint SceneRenderer::litProgram(int points, bool skinned) {
  gl::ProgramName& p = lit_[skinned ? 1 : 0][std::clamp(points, 0, shaders::kMaxPointLights)];
  if (!p) {
    const std::string fs = "#define POINT_COUNT " + std::to_string(points) + "\n" + shaders::kLitFragment;
    const std::string vs = std::string(skinned ? "#define SKINNED 1\n" : "") + shaders::kLitVertex;
    std::string error;
    p = gl::buildProgram(skinned ? "lit skinned" : "lit", vs, fs, error);
    if (!p) logError("renderer: " + error);
  }
  return p.get();
}

// Adds the bone matrices of one skinned object to `palettes_` and returns the index of the first.
// The pose comes from the nearest Animator on the object or its ancestors; without one the clips
// are sampled with an empty state name at time 0. A mesh without clips leaves `pose_` empty.
int SceneRenderer::posePalette(const GpuMesh& mesh, const SceneObject& object, float scale) {
  const Animator* animator = nullptr;
  for (const SceneObject* o = &object; o && !animator; o = o->parent()) animator = o->getComponent<Animator>();
  float lift = 0;
  pose_.clear();
  if (mesh.clips) {
    static const AnimatorMotion still;
    sampleSkinPose(*mesh.clips, animator ? animator->currentState() : std::string(), animator ? animator->stateTime() : 0.0f,
                   animator ? animator->motion() : still, scale, pose_, lift);
  }
  const int first = int(palettes_.size());
  // Each mesh takes a full block of kMaxBones whatever its bone count, since drawItems() uploads
  // whole blocks; with 16 per block, the second skinned mesh starts at 16. The vector may move as
  // it grows, so an index is handed out, not a pointer.
  palettes_.resize(palettes_.size() + shaders::kMaxBones, Mat4(1));
  skinPalette(mesh.bones, mesh.clipBone, pose_, lift, &palettes_[std::size_t(first)]);
  return first;
}

// Builds the variants without point lights up front, so that a shader that does not compile is
// reported at the start; litProgram() adds the other light counts as needed.
bool SceneRenderer::init(std::string& error) {
  const std::string fs = std::string("#define POINT_COUNT 0\n") + shaders::kLitFragment;
  lit_[0][0] = gl::buildProgram("lit", shaders::kLitVertex, fs, error);
  if (!lit_[0][0]) return false;
  lit_[1][0] = gl::buildProgram("lit skinned", std::string("#define SKINNED 1\n") + shaders::kLitVertex, fs, error);
  if (!lit_[1][0]) return false;
  flat_ = gl::buildProgram("flat", shaders::kFlatVertex, shaders::kFlatFragment, error);
  if (!flat_) return false;
  pass_ = gl::buildProgram("fog pass", shaders::kPassVertex, shaders::kPassFragment, error);
  if (!pass_) return false;
  sky_ = gl::buildProgram("sky", shaders::kSkyVertex, shaders::kSkyFragment, error);
  if (!sky_) return false;
  instanceBuffer_ = gl::makeBuffer();
  flatBuffer_ = gl::makeBuffer();
  flatVao_ = gl::makeVertexArray();
  // The vertex array records the layout and the buffer bound here. drawFlat() refills that same
  // buffer, so the attributes need no further setup.
  glBindVertexArray(flatVao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, flatBuffer_.get());
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(offsetof(FlatVertex, position)));
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(offsetof(FlatVertex, color)));
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(offsetof(FlatVertex, uv)));
  for (GLuint i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
  // Has no attributes: the sky and the fog pass draw three vertices without any buffer, but core
  // GL still wants a vertex array bound.
  passVao_ = gl::makeVertexArray();
  glBindVertexArray(0);
  return true;
}

// Fills the frame's lists from the scene. Meshes are culled by their bounding sphere; sprites,
// lines and particles go in without that test.
void SceneRenderer::collect(Engine& engine, const Camera& camera) {
  opaque_.clear();
  transparent_.clear();
  palettes_.clear();
  lineVerts_.clear();
  particleVerts_.clear();
  const Vec3 camPos = camera.object().position();
  const Vec3 camFwd = camera.object().forward();
  const Mat4 viewProj = camera.projectionMatrix() * camera.viewMatrix();
  glm::vec4 planes[6];
  frustumPlanes(viewProj, planes);
  const Vec3 right = glm::normalize(camera.object().right()), up = glm::normalize(camera.object().up());
  const double now = engine.time().gameTime();

  std::vector<SceneObject*> stack;
  // Roots and children are pushed in reverse so that the stack hands them out in scene order,
  // parent before children. That order decides ties in the later stable sorts.
  for (auto it = engine.roots().rbegin(); it != engine.roots().rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    // Skipping here, before the children are pushed, hides the whole subtree.
    if (o->destroyed() || !o->activeSelf()) continue;
    for (std::size_t i = o->childCount(); i-- > 0;) stack.push_back(o->child(i));
    for (auto& comp : o->components()) {
      auto* b = dynamic_cast<Behaviour*>(comp.get());
      if (!b || !b->enabled()) continue;
      if (auto* mr = dynamic_cast<MeshRenderer*>(b)) {
        if (!mr->mesh.valid()) continue;
        // Surfaces with this shader are not drawn as geometry; draw() runs the full-screen pass
        // itself when the camera requests a depth texture.
        if (const Material* first = mr->sharedMaterial(0); first && first->shader == "fog-pass") continue;
        const GpuMesh* mesh = meshes_.get(mr->mesh.name);
        if (!mesh) continue;
        const Mat4 model = o->worldMatrix();
        const Vec3 centreLocal = (mesh->boundsMin + mesh->boundsMax) * 0.5f;
        const Vec3 centre = Vec3(model * glm::vec4(centreLocal, 1));
        // The largest axis scale keeps the sphere around the mesh under uneven scaling: for (1, 2,
        // 0.5) it is 2, so a unit cube's radius of about 0.87 becomes 1.73.
        const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
        // A pose reaches a little past the rest pose's bounds.
        const float radius = glm::length(mesh->boundsMax - centreLocal) * scale * (mesh->skinned() ? 1.3f : 1.0f);
        if (!sphereVisible(planes, centre, radius)) continue;
        // Depth along the view direction, not the straight distance to the camera; the transparent
        // items are sorted by it.
        const float distance = glm::dot(centre - camPos, camFwd);
        // Posed only after culling, and once per renderer: all its parts share the palette.
        const int palette = mesh->skinned() ? posePalette(*mesh, *o, scale) : -1;
        // Submesh i with material i; the last material covers the rest.
        for (std::size_t part = 0; part < mesh->submeshes.size(); ++part) {
          // An empty part is skipped but still uses up its material slot. Three parts with two
          // materials take slots 0, 1 and 1.
          if (mesh->submeshes[part].count == 0) continue;
          const std::size_t slot = mr->materialCount() == 0 ? 0 : std::min(part, mr->materialCount() - 1);
          const Material* mat = mr->sharedMaterial(slot);
          if (mat && mat->shader == "fog-pass") continue;
          Item item;
          item.mesh = mesh;
          item.submesh = std::uint32_t(part);
          const Color color = mat ? mat->color : Color(1);
          item.texture = textures_.get(mat ? mat->mainTexture.path : std::string(), TextureCache::Use::World);
          item.unlit = mat && mat->shader == "unlit";
          item.palette = palette;
          item.distance = distance;
          std::memcpy(item.instance.model, glm::value_ptr(model), sizeof item.instance.model);
          fill4(item.instance.color, color);
          // The fourth component is free in an emission colour, so it carries the material's world
          // tiling.
          fill4(item.instance.emission, Color(Vec3(mat ? mat->getColor("_EmissionColor") : Color(0)), mat ? mat->worldTile : 0.0f));
          fill4(item.instance.uvST, mat ? glm::vec4(mat->mainTextureScale, mat->mainTextureOffset) : glm::vec4(1, 1, 0, 0));
          fill4(item.instance.rim, mat ? mat->getColor("_RimColor") : Color(0));
          // Opaque items are drawn with blending off, where alpha would have no effect, so a
          // colour with alpha 0.5 moves its part to the transparent list whatever the shader.
          const bool see = mat && (mat->shader == "transparent" || color.w < 0.999f);
          (see ? transparent_ : opaque_).push_back(item);
        }
      } else if (auto* sr = dynamic_cast<SpriteRenderer*>(b)) {
        if (!sr->sprite.valid()) continue;
        // The quad measures 1 x 1, so its scale is its size: a sprite of 256 x 128 pixels becomes
        // 2.56 x 1.28 before the object's own scale.
        const GpuMesh* quad = meshes_.get("quad");
        if (!quad) continue;
        // A hundred sprite pixels to the metre.
        const Mat4 model = o->worldMatrix() * glm::scale(Mat4(1), Vec3(float(sr->sprite.width) / 100.0f, float(sr->sprite.height) / 100.0f, 1));
        Item item;
        item.mesh = quad;
        item.texture = textures_.get(sr->sprite.path, TextureCache::Use::World);
        item.unlit = true;
        // The quad faces one way only; culling would hide the sprite from behind.
        item.twoSided = true;
        item.distance = glm::dot(o->position() - camPos, camFwd);
        std::memcpy(item.instance.model, glm::value_ptr(model), sizeof item.instance.model);
        fill4(item.instance.color, sr->color);
        fill4(item.instance.emission, glm::vec4(0));
        fill4(item.instance.uvST, glm::vec4(1, 1, 0, 0));
        transparent_.push_back(item);
      } else if (auto* line = dynamic_cast<LineRenderer*>(b)) {
        const Mat4 model = line->useWorldSpace ? Mat4(1) : o->worldMatrix();
        for (std::size_t i = 0; i + 1 < line->positions.size(); ++i) {
          const Vec3 a = Vec3(model * glm::vec4(line->positions[i], 1)), c = Vec3(model * glm::vec4(line->positions[i + 1], 1));
          const Vec3 along = c - a;
          // A segment without length has no direction to normalize.
          if (glm::length(along) < 1e-6f) continue;
          // A ribbon turned towards the camera.
          Vec3 side = glm::cross(along, camPos - (a + c) * 0.5f);
          // A segment pointing straight at the camera gives a zero cross product; the camera's
          // right then serves as the ribbon's side.
          if (glm::length(side) < 1e-6f) side = right;
          side = glm::normalize(side) * (line->width * 0.5f);
          const float length = glm::length(along);
          const Vec3 dir = along / length;
          // Spans are distances along this segment, so the dash pattern starts again at each point
          // of the line.
          for (const Vec2& span : LineRenderer::drawnSpans(length, line->dashLength)) {
            const Vec3 from = a + dir * span.x, to = a + dir * span.y;
            const Vec3 quad[4] = {from - side, to - side, to + side, from + side};
            pushQuad(lineVerts_, quad, line->color);
          }
          ++stats_.lines;
        }
      } else if (auto* fx = dynamic_cast<ParticleEffect*>(b)) {
        // The particles are worked out afresh from game time, so nothing has to be advanced
        // between frames. Their offsets are added in world axes: the object's rotation does not
        // turn them.
        EmitterState e{fx->rate, fx->lifetime, fx->size, fx->speed, fx->startedAt(), fx->stoppedAt()};
        particlesAt(e, now, kParticleCap, scratch_);
        const Vec3 origin = o->position();
        for (auto& p : scratch_) {
          const Vec3 c = origin + p.offset;
          const Vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
          // Built from the camera's right and up, so that each particle faces the view.
          const Vec3 quad[4] = {c - r - u, c + r - u, c + r + u, c - r + u};
          pushQuad(particleVerts_, quad, Color(Vec3(fx->color), fx->color.w * p.alpha));
        }
        stats_.particles += int(scratch_.size());
      }
    }
  }
}

// Sorts the items, uploads their instance data in one go and issues one instanced draw per run of
// equal neighbours. The caller must have set the uniforms of both lit programs, apart from the
// bones and the unlit switch, and have culling on.
void SceneRenderer::drawItems(std::vector<Item>& items, bool transparent) {
  if (items.empty()) return;
  if (transparent) {
    // Farthest first, because blending needs what lies behind to be there already. Only neighbours
    // are merged later, so batching keeps this order.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });
  } else {
    // Brings equal items together for long runs. Plain ones come before skinned ones, so the
    // program changes at most once.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
      const bool sa = a.palette >= 0, sb = b.palette >= 0;
      return std::tie(sa, a.mesh, a.submesh, a.texture, a.unlit, a.palette) < std::tie(sb, b.mesh, b.submesh, b.texture, b.unlit, b.palette);
    });
  }
  // Uploaded after sorting: item i must sit at i * sizeof(Instance), as the offsets below assume.
  upload_.clear();
  for (auto& it : items) upload_.push_back(it.instance);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.get());
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(upload_.size() * sizeof(Instance)), upload_.data(), GL_STREAM_DRAW);
  GLuint program = 0;
  GLint unlitLoc = -1, bonesLoc = -1;
  int palette = -1;
  std::size_t start = 0;
  while (start < items.size()) {
    std::size_t end = start + 1;
    const Item& first = items[start];
    while (end < items.size() && items[end].mesh == first.mesh && items[end].submesh == first.submesh && items[end].texture == first.texture &&
           items[end].unlit == first.unlit && items[end].twoSided == first.twoSided && items[end].palette == first.palette)
      ++end;
    // Skinned meshes take the skinned program and their own palette, one draw each.
    const GLuint want = first.palette >= 0 ? litSkinned_ : litPlain_;
    if (want != program) {
      program = want;
      glUseProgram(program);
      unlitLoc = loc(program, "uUnlit");
      bonesLoc = loc(program, "uBones");
      // Uniforms belong to a program, so after a switch the bones must be sent again.
      palette = -1;
    }
    if (first.palette >= 0 && first.palette != palette) {
      palette = first.palette;
      glUniformMatrix4fv(bonesLoc, shaders::kMaxBones, GL_FALSE, glm::value_ptr(palettes_[std::size_t(palette)]));
    }
    glBindVertexArray(first.mesh->vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.get());
    // An instanced draw counts its instances from 0, so the attribute pointers themselves are
    // moved to the run's first item; a run starting at item 3 begins 3 * sizeof(Instance) bytes
    // in.
    const auto base = start * sizeof(Instance);
    // A matrix attribute takes four slots, one per column of 16 bytes: 3 to 6. The divisor of 1
    // steps them per instance instead of per vertex.
    for (GLuint c = 0; c < 4; ++c) {
      glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(base + offsetof(Instance, model) + c * 16));
      glEnableVertexAttribArray(3 + c);
      glVertexAttribDivisor(3 + c, 1);
    }
    const std::pair<GLuint, std::size_t> extra[] = {{7, offsetof(Instance, color)}, {8, offsetof(Instance, emission)}, {9, offsetof(Instance, uvST)},
                                                   {10, offsetof(Instance, rim)}};
    for (auto [attr, off] : extra) {
      glVertexAttribPointer(attr, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(base + off));
      glEnableVertexAttribArray(attr);
      glVertexAttribDivisor(attr, 1);
    }
    glBindTexture(GL_TEXTURE_2D, first.texture);
    glUniform1i(unlitLoc, first.unlit ? 1 : 0);
    if (first.twoSided) glDisable(GL_CULL_FACE);
    const GpuMesh::Range range = first.mesh->submeshes[first.submesh];
    glDrawElementsInstanced(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(std::size_t(range.first) * sizeof(std::uint32_t)), GLsizei(end - start));
    if (first.twoSided) glEnable(GL_CULL_FACE);
    ++stats_.drawCalls;
    stats_.instances += int(end - start);
    start = end;
  }
  glBindVertexArray(0);
}

// Draws loose triangles with the flat program, which must already be in use: the uniform below
// goes to the current program.
void SceneRenderer::drawFlat(const std::vector<FlatVertex>& v, bool round) {
  if (v.empty()) return;
  glBindVertexArray(flatVao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, flatBuffer_.get());
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(FlatVertex)), v.data(), GL_STREAM_DRAW);
  glUniform1i(loc(flat_.get(), "uRound"), round ? 1 : 0);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(v.size()));
  ++stats_.drawCalls;
  glBindVertexArray(0);
}

// Makes the offscreen colour and depth targets, again only when the size changes. Depth is a
// texture because the fog pass samples it. Leaves framebuffer 0 bound, so the caller binds
// `passFbo_` afterwards.
void SceneRenderer::ensurePassTargets(int w, int h) {
  if (passFbo_ && passW_ == w && passH_ == h) return;
  passW_ = w;
  passH_ = h;
  passFbo_ = gl::makeFramebuffer();
  passColor_ = gl::makeTexture();
  passDepth_ = gl::makeTexture();
  glBindTexture(GL_TEXTURE_2D, passColor_.get());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // GL's default minifying filter expects mipmaps; with only one level the texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, passDepth_.get());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, w, h, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, passFbo_.get());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, passColor_.get(), 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, passDepth_.get(), 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneRenderer::draw(Engine& engine, int width, int height) {
  stats_ = {};
  glViewport(0, 0, width, height);
  Camera* camera = Camera::main(engine);
  if (!camera) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  const bool pass = camera->depthTextureRequested;
  if (pass) {
    ensurePassTargets(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, passFbo_.get());
  }
  const Color bg = camera->backgroundColor;
  glClearColor(bg.x, bg.y, bg.z, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // Must come before the programs are chosen, as `palettes_` tells whether a skinned one is
  // needed.
  collect(engine, *camera);
  const RenderSettings& settings = RenderSettings::of(engine);
  const Mat4 viewProj = camera->projectionMatrix() * camera->viewMatrix();
  const Vec3 camPos = camera->object().position();
  // Linear fog in the shaders; off while the full-screen pass does it.
  const Vec3 fog(settings.fogStart, settings.fogEnd, settings.fog && !pass ? 1.0f : 0.0f);

  // The first directional light; a soft light from above when the scene has none, so that
  // shapes still read.
  Vec3 lightDir = glm::normalize(Vec3(0.3f, -1.0f, 0.4f)), lightColor(0.8f);
  bool haveSun = false;
  int points = 0;
  glm::vec4 pointPos[shaders::kMaxPointLights];
  Vec3 pointColor[shaders::kMaxPointLights];
  // Lights are taken in scene order, not by distance: the first directional light wins, and point
  // lights beyond kMaxPointLights are left out.
  for (auto& root : engine.roots()) {
    std::vector<Light*> lights;
    root->getComponentsInChildren<Light>(lights, false);
    for (Light* l : lights) {
      if (!l->isActiveAndEnabled() || l->object().destroyed()) continue;
      if (l->type == LightType::Directional && !haveSun) {
        haveSun = true;
        lightDir = glm::normalize(l->object().forward());
        lightColor = Vec3(l->color) * l->intensity;
      } else if (l->type == LightType::Point && points < shaders::kMaxPointLights) {
        // The range travels in w, kept above zero.
        pointPos[points] = glm::vec4(l->object().position(), std::max(l->range, 1e-3f));
        pointColor[points] = Vec3(l->color) * l->intensity;
        ++points;
      }
    }
  }

  // The depth, culling and winding state is set afresh, because the end of this method leaves some
  // of it changed.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  // The camera's view flips z (the scene's forward is +z), which mirrors the image: faces
  // that wind counter-clockwise in the world wind clockwise on screen.
  glFrontFace(GL_CW);
  glActiveTexture(GL_TEXTURE0);

  const bool anySkinned = !palettes_.empty();
  litPlain_ = litProgram(points, false);
  litSkinned_ = anySkinned ? litProgram(points, true) : 0;
  if (!litPlain_ || (anySkinned && !litSkinned_)) return;
  for (GLuint lit : {litPlain_, litSkinned_}) {
    if (!lit) continue;
    glUseProgram(lit);
    glUniformMatrix4fv(loc(lit, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1i(loc(lit, "uTex"), 0);
    glUniform3fv(loc(lit, "uCamPos"), 1, glm::value_ptr(camPos));
    glUniform3fv(loc(lit, "uLightDir"), 1, glm::value_ptr(lightDir));
    glUniform3fv(loc(lit, "uLightColor"), 1, glm::value_ptr(lightColor));
    glUniform3fv(loc(lit, "uAmbient"), 1, glm::value_ptr(Vec3(settings.ambientColor)));
    if (points > 0) {
      glUniform4fv(loc(lit, "uPointPos"), points, glm::value_ptr(pointPos[0]));
      glUniform3fv(loc(lit, "uPointColor"), points, glm::value_ptr(pointColor[0]));
    }
    glUniform3fv(loc(lit, "uFog"), 1, glm::value_ptr(fog));
    glUniform3fv(loc(lit, "uFogColor"), 1, glm::value_ptr(Vec3(settings.fogColor)));
  }

  glDisable(GL_BLEND);
  drawItems(opaque_, false);

  // With fog on, the sky fades from the fog colour at the horizon, so distant ruins melt into
  // it, up to the camera's background colour overhead.
  if (settings.fog) {
    const GLuint sky = sky_.get();
    glUseProgram(sky);
    const Mat4 inv = glm::inverse(viewProj);
    glUniformMatrix4fv(loc(sky, "uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3fv(loc(sky, "uCamPos"), 1, glm::value_ptr(camPos));
    glUniform3fv(loc(sky, "uHorizon"), 1, glm::value_ptr(Vec3(settings.fogColor)));
    glUniform3fv(loc(sky, "uZenith"), 1, glm::value_ptr(Vec3(bg)));
    glDisable(GL_CULL_FACE);
    // The sky is tested against the opaque depth but writes none, so it leaves the depth buffer as
    // the fog pass and later draws need it.
    glDepthMask(GL_FALSE);
    glBindVertexArray(passVao_.get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    ++stats_.drawCalls;
  }

  if (pass) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // The clear went to the offscreen target, so the window's depth may still be an earlier
    // frame's. GL_ALWAYS lets the triangle cover each pixel regardless, and with depth writes on
    // it replaces those values before the transparent draws test against them.
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    const GLuint p = pass_.get();
    glUseProgram(p);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, passColor_.get());
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, passDepth_.get());
    glUniform1i(loc(p, "uColor"), 0);
    glUniform1i(loc(p, "uDepth"), 1);
    glUniform2f(loc(p, "uClip"), camera->nearClip, camera->farClip);
    glUniform2f(loc(p, "uFog"), settings.fogStart, settings.fogEnd);
    glUniform4fv(loc(p, "uFogColor"), 1, glm::value_ptr(settings.fogColor));
    glBindVertexArray(passVao_.get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // drawItems() binds textures to whichever unit is active, and the lit shaders read unit 0.
    glActiveTexture(GL_TEXTURE0);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    ++stats_.drawCalls;
  }
  // See-through surfaces, lines and particles come after the pass (their depth is not in the
  // depth texture): they get the linear fog in their own shaders.
  const Vec3 flatFog(settings.fogStart, settings.fogEnd, settings.fog || pass ? 1.0f : 0.0f);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glEnable(GL_CULL_FACE);
  if (!transparent_.empty()) {
    // With the pass on, these programs were last told that fog is off, so the transparent items
    // need it switched on again.
    for (GLuint lit : {litPlain_, litSkinned_}) {
      if (!lit) continue;
      glUseProgram(lit);
      glUniform3fv(loc(lit, "uFog"), 1, glm::value_ptr(flatFog));
    }
    drawItems(transparent_, true);
  }
  const GLuint flat = flat_.get();
  glUseProgram(flat);
  glUniformMatrix4fv(loc(flat, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(loc(flat, "uCamPos"), 1, glm::value_ptr(camPos));
  glUniform3fv(loc(flat, "uFog"), 1, glm::value_ptr(flatFog));
  glUniform3fv(loc(flat, "uFogColor"), 1, glm::value_ptr(Vec3(settings.fogColor)));
  // Ribbons and particle quads may wind either way on screen.
  glDisable(GL_CULL_FACE);
  drawFlat(lineVerts_, false);
  // Particles glow: added onto what is behind them.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  drawFlat(particleVerts_, true);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // glClear obeys the depth mask: left off, the next frame's depth clear would do nothing.
  glDepthMask(GL_TRUE);
  glFrontFace(GL_CCW);

  glUseProgram(0);
}

}  // namespace engine
