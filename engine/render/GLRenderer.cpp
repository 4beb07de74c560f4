#include "engine/render/GLRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/GLMeshCache.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLShaderSources.h"
#include "engine/render/GLTextureCache.h"
#include "engine/render/Light.h"

namespace engine {

namespace {

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

void SetMatrix(int location, const Matrix4x4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, m.data()); }
void SetVec3(int location, Vector3 v) { glUniform3f(location, v.x, v.y, v.z); }
void SetRgb(int location, Color c) { glUniform3f(location, c.r, c.g, c.b); }

// What a UI quad samples: a picture on unit 0, an alpha page (the glyph
// atlas) on unit 1, or nothing (plain white). Text between pictures then
// keeps its run, and every run costs llvmpipe its own binning memory.
enum class QuadSource : int { kPicture = 0, kAlphaPage = 1, kWhite = 2 };

struct QuadVertex {
  float x, y, u, v, r, g, b, a;
  float source;  // a QuadSource
};

// Scissor box in whole pixels: the clip rectangle cut to the window.
struct Scissor {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Scissor& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

// Rounds outwards so partly covered pixels stay in: x from 10.4 to 20.2 gives x = 10 and w = 11. A
// rectangle wholly outside the window ends up with a zero width or height, which BuildUiRuns
// skips.
Scissor ClipBox(const Rect& clip, int width, int height) {
  const float x0 = std::max(0.0f, std::floor(clip.xMin())), y0 = std::max(0.0f, std::floor(clip.yMin()));
  const float x1 = std::min(static_cast<float>(width), std::ceil(clip.xMax()));
  const float y1 = std::min(static_cast<float>(height), std::ceil(clip.yMax()));
  Scissor s;
  s.x = static_cast<int>(x0);
  s.y = static_cast<int>(y0);
  s.w = std::max(0, static_cast<int>(x1 - x0));
  s.h = std::max(0, static_cast<int>(y1 - y0));
  return s;
}

// One side of the 3D view at the render scale, in pixels, at least one.
int ScaledSize(int size, float scale) {
  // 1080 at scale 0.75 gives 810; a result that rounds to 0 becomes 1, as a framebuffer needs a
  // non-zero size.
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
}

// The state every frame starts from: depth tested, back faces culled, no blending or scissor.
void SetSceneDefaults() {
  glEnable(GL_DEPTH_TEST);
  // Equal depth must pass: the outline mask redraws surfaces whose depth the scene pass has
  // already written.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
}

// UI quads in a row that share their picture, their alpha page and a
// scissor box: one draw call. Zero: not used by the run (yet).
struct UiRun {
  GLuint picture;
  GLuint page;
  Scissor box;
  // Counted in vertices, not quads or bytes, as glDrawArrays expects.
  GLint first;
  GLsizei count;
};

// Two triangles of the quad, rotated about its centre.
void AppendQuad(const Quad2D& q, QuadSource source, std::vector<QuadVertex>& vertices) {
  const Vector2 c = q.rect.center();
  const float hw = q.rect.width * 0.5f, hh = q.rect.height * 0.5f;
  const float rad = q.rotationDeg * Mathf::Deg2Rad, cs = std::cos(rad), sn = std::sin(rad);
  auto corner = [&](float dx, float dy, float u, float v) {
    const float x = c.x + dx * cs - dy * sn, y = c.y + dx * sn + dy * cs;
    return QuadVertex{x, y, u, v, q.color.r, q.color.g, q.color.b, q.color.a, static_cast<float>(source)};
  };
  const float u0 = q.uv.xMin(), u1 = q.uv.xMax(), v0 = q.uv.yMin(), v1 = q.uv.yMax();
  // The rect's bottom edge shows the lower part of the uv rectangle (larger v).
  const QuadVertex bl = corner(-hw, -hh, u0, v1), tl = corner(-hw, hh, u0, v0), tr = corner(hw, hh, u1, v0),
                   br = corner(hw, -hh, u1, v1);
  vertices.insert(vertices.end(), {bl, tl, tr, bl, tr, br});
}

// Fills vertices with the visible quads, in painter's order, and uploads their textures.
std::vector<UiRun> BuildUiRuns(const DrawList2D& ui, int width, int height, GLTextureCache& textures,
                               std::vector<QuadVertex>& vertices) {
  std::vector<UiRun> runs;
  vertices.clear();
  for (const Quad2D& q : ui.quads) {
    const Scissor box = ClipBox(q.clip, width, height);
    if (box.w == 0 || box.h == 0 || q.color.a <= 0) continue;
    const bool textured = q.image && q.image->complete();
    const GLuint tex = textured ? textures.Upload(q.image) : 0;
    const QuadSource source = !textured                                   ? QuadSource::kWhite
                              : q.image->format == Image::Format::kAlpha8 ? QuadSource::kAlphaPage
                                                                          : QuadSource::kPicture;
    GLuint picture = source == QuadSource::kPicture ? tex : 0, page = source == QuadSource::kAlphaPage ? tex : 0;
    const bool fits = !runs.empty() && runs.back().box == box &&
                      (!picture || !runs.back().picture || runs.back().picture == picture) &&
                      (!page || !runs.back().page || runs.back().page == page);
    if (fits) {
      picture = picture ? picture : runs.back().picture;
      page = page ? page : runs.back().page;
      runs.back().picture = picture;
      runs.back().page = page;
    } else {
      runs.push_back({picture, page, box, static_cast<GLint>(vertices.size()), 0});
    }
    AppendQuad(q, source, vertices);
    runs.back().count += 6;
  }
  return runs;
}

}  // namespace

// What the passes of one frame share.
struct GLRenderer::Frame {
  int width = 1, height = 1;            // the window
  int sceneWidth = 1, sceneHeight = 1;  // the 3D view at the render scale
  // Filled by PrepareFrame; the shadow and scene passes take their matrices from here.
  FrameView view;
  bool hasCamera = false;
  bool shadows = false;   // the shadow map is drawn this frame and the lit shader reads it
  bool outlined = false;  // something on the outline layer is in view
};

struct GLRenderer::GL {
  GLProgram lit, depth, composite, quad;
  GLMeshCache meshes;
  GLTextureCache textures;
  GLuint instanceVbo = 0;
  std::size_t instanceCapacity = 0;
  GLuint quadVao = 0, quadVbo = 0;
  std::size_t quadCapacity = 0;
  GLuint emptyVao = 0;
  GLuint shadowFbo = 0, shadowTex = 0;
  int shadowSize = 0;
  // The outline mask lives in the scene colour's alpha, which nothing else reads.
  GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
  GLuint nearest = 0;  // a sampler that reads the mask texel by texel
  int sceneW = 0, sceneH = 0;
  // The finished frame is copied from the window into the scene's colour
  // target, or into this one of its own when the 3D view is not window-sized.
  GLuint keptFbo = 0, keptColor = 0;
  int keptW = 0, keptH = 0;
  // True while the composite target holds a finished frame that CaptureFrame may read.
  bool frameDrawn = false;
  // Set when a target could not be made; Render then does nothing until the context is released
  // and attached again.
  bool broken = false;
  // A member so that its allocation is reused from frame to frame.
  std::vector<QuadVertex> quadVertices;

  bool Init(int shadowMapSize, std::string* error);
  void Release();
  bool EnsureShadowMap(int size);
  bool EnsureScene(int w, int h);
  bool EnsureKeptFrame(int w, int h);
  // The framebuffer holding the last finished frame, and its size.
  GLuint KeptFbo() const { return keptFbo ? keptFbo : sceneFbo; }
  int KeptWidth() const { return keptFbo ? keptW : sceneW; }
  int KeptHeight() const { return keptFbo ? keptH : sceneH; }
  void UploadInstances(const std::vector<DrawInstance>& instances);
  void UploadQuadVertices();
  // boundTexture is what texture unit 0 holds, kept to skip rebinding it;
  // null draws untextured (depth and mask passes).
  void Draw(const std::vector<DrawBatch>& batches, GLuint* boundTexture, int& drawCalls);
  void FreeScene();
  void FreeKeptFrame();
  void FreeShadow();
};

bool GLRenderer::GL::Init(int shadowMapSize, std::string* error) {
  if (epoxy_gl_version() < 33) {
    if (error) *error = "the OpenGL context is older than 3.3";
    return false;
  }
  using namespace GLShaderSources;
  if (!lit.Build(kLitVertex, kLitFragment, "lit", error) ||
      !depth.Build(kDepthVertex, kDepthFragment, "depth", error) ||
      !composite.Build(kCompositeVertex, kCompositeFragment, "composite", error) ||
      !quad.Build(kQuadVertex, kQuadFragment, "quad", error))
    return false;
  lit.Use();
  glUniform1i(lit.Uniform("uTexture"), 0);
  glUniform1i(lit.Uniform("uShadowMap"), 1);
  composite.Use();
  glUniform1i(composite.Uniform("uScene"), 0);
  glUniform1i(composite.Uniform("uMask"), 1);
  quad.Use();
  glUniform1i(quad.Uniform("uTexture"), 0);
  glUniform1i(quad.Uniform("uPage"), 1);
  glUseProgram(0);
  // Every program is linked: the GLSL compiler's tables (megabytes of
  // built-in functions in Mesa) are not needed again.
  if (epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_ES2_compatibility")) glReleaseShaderCompiler();

  glGenSamplers(1, &nearest);
  glSamplerParameteri(nearest, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glSamplerParameteri(nearest, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glSamplerParameteri(nearest, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(nearest, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenBuffers(1, &instanceVbo);
  meshes.SetInstanceBuffer(instanceVbo);
  glGenVertexArrays(1, &emptyVao);
  glGenVertexArrays(1, &quadVao);
  glGenBuffers(1, &quadVbo);
  glBindVertexArray(quadVao);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), Offset(offsetof(QuadVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), Offset(offsetof(QuadVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), Offset(offsetof(QuadVertex, r)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), Offset(offsetof(QuadVertex, source)));
  glBindVertexArray(0);
  textures.white();
  if (!EnsureShadowMap(shadowMapSize)) {
    if (error) *error = "the shadow map framebuffer is incomplete";
    return false;
  }
  return true;
}

bool GLRenderer::GL::EnsureShadowMap(int size) {
  size = std::clamp(size, 256, 8192);
  if (shadowFbo && shadowSize == size) return true;
  FreeShadow();
  glGenTextures(1, &shadowTex);
  glBindTexture(GL_TEXTURE_2D, shadowTex);
  // Sixteen bits resolve the sun's box to a few millimetres, far finer than
  // the lit shader's bias, at half the memory of a 24-bit map.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  shadowSize = size;
  return ok;
}

bool GLRenderer::GL::EnsureScene(int w, int h) {
  if (sceneFbo && sceneW == w && sceneH == h) return true;
  FreeScene();
  auto colorTexture = [&](GLenum internal, GLenum format, GLint filter) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), w, h, 0, format, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
  };
  sceneColor = colorTexture(GL_RGBA8, GL_RGBA, GL_LINEAR);
  glGenRenderbuffers(1, &sceneDepth);
  glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
  glGenFramebuffers(1, &sceneFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  sceneW = w;
  sceneH = h;
  return ok;
}

bool GLRenderer::GL::EnsureKeptFrame(int w, int h) {
  if (sceneW == w && sceneH == h) {
    FreeKeptFrame();
    return true;
  }
  if (keptFbo && keptW == w && keptH == h) return true;
  FreeKeptFrame();
  glGenTextures(1, &keptColor);
  glBindTexture(GL_TEXTURE_2D, keptColor);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenFramebuffers(1, &keptFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, keptFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, keptColor, 0);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  keptW = w;
  keptH = h;
  frameDrawn = false;
  return ok;
}

void GLRenderer::GL::UploadInstances(const std::vector<DrawInstance>& instances) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  // Room for at least one instance, so the buffer has storage even when the scene is empty.
  const std::size_t bytes = std::max<std::size_t>(instances.size(), 1) * sizeof(DrawInstance);
  // Half as much again is reserved: a need of 100 instances makes room for 150, and later growth
  // up to that keeps the size.
  if (bytes > instanceCapacity) instanceCapacity = bytes + bytes / 2;
  // Orphan last frame's storage instead of waiting for the GPU to finish reading it.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
  if (!instances.empty())
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size() * sizeof(DrawInstance)),
                    instances.data());
}

// Leaves the quad vertex array bound.
void GLRenderer::GL::UploadQuadVertices() {
  // Expects at least one vertex; DrawUiPass returns earlier when there are no runs.
  glBindVertexArray(quadVao);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
  const std::size_t bytes = quadVertices.size() * sizeof(QuadVertex);
  if (bytes > quadCapacity) quadCapacity = bytes + bytes / 2;
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadCapacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), quadVertices.data());
}

// Draws each batch as one instanced call and adds to drawCalls. The caller has already bound the
// framebuffer and shader and chosen the blend, depth and cull state.
void GLRenderer::GL::Draw(const std::vector<DrawBatch>& batches, GLuint* boundTexture, int& drawCalls) {
  for (const DrawBatch& b : batches) {
    const GLMesh* m = meshes.Find(b.mesh);
    // A batch whose mesh was not uploaded, or whose submesh index is out of range, is left out.
    if (!m || b.submesh < 0 || static_cast<std::size_t>(b.submesh) >= m->submeshes.size()) continue;
    const GLMesh::Range range = m->submeshes[static_cast<std::size_t>(b.submesh)];
    if (range.count == 0 || b.count == 0) continue;
    glBindVertexArray(m->vao);
    // glVertexAttribPointer records whichever array buffer is bound at the call, so this has to
    // come before the loop.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    const std::size_t base = static_cast<std::size_t>(b.first) * sizeof(DrawInstance);
    // OpenGL 3.3 has no base instance for draws, so the six instance attributes are moved to the
    // batch's first instance instead. For b.first = 10, attribute 5 starts 16 bytes into instance
    // 10.
    for (GLuint a = 4; a <= 9; ++a)
      glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(DrawInstance), Offset(base + (a - 4) * 16));
    if (boundTexture) {
      const GLuint tex = textures.Find(b.texture);
      if (tex != *boundTexture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, tex);
        *boundTexture = tex;
      }
    }
    // Meshes are wound clockwise seen from the front; a mirroring transform reverses that.
    glFrontFace(b.mirrored ? GL_CCW : GL_CW);
    // The index offset is in bytes: a submesh starting at index 6 begins at byte 24.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
                            Offset(range.first * sizeof(std::uint32_t)), b.count);
    ++drawCalls;
  }
}

void GLRenderer::GL::FreeScene() {
  if (sceneFbo) glDeleteFramebuffers(1, &sceneFbo);
  if (sceneColor) glDeleteTextures(1, &sceneColor);
  if (sceneDepth) glDeleteRenderbuffers(1, &sceneDepth);
  sceneFbo = sceneColor = sceneDepth = 0;
  sceneW = sceneH = 0;
  frameDrawn = false;
}

void GLRenderer::GL::FreeKeptFrame() {
  if (keptFbo) glDeleteFramebuffers(1, &keptFbo);
  if (keptColor) glDeleteTextures(1, &keptColor);
  keptFbo = keptColor = 0;
  keptW = keptH = 0;
}

void GLRenderer::GL::FreeShadow() {
  if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
  if (shadowTex) glDeleteTextures(1, &shadowTex);
  shadowFbo = shadowTex = 0;
  shadowSize = 0;
}

void GLRenderer::GL::Release() {
  FreeScene();
  FreeKeptFrame();
  FreeShadow();
  meshes.Release();
  textures.Release();
  lit.Release();
  depth.Release();
  composite.Release();
  quad.Release();
  if (instanceVbo) glDeleteBuffers(1, &instanceVbo);
  if (quadVbo) glDeleteBuffers(1, &quadVbo);
  if (quadVao) glDeleteVertexArrays(1, &quadVao);
  if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
  if (nearest) glDeleteSamplers(1, &nearest);
  instanceVbo = quadVbo = quadVao = emptyVao = nearest = 0;
  instanceCapacity = quadCapacity = 0;
  frameDrawn = false;
}

// Defaulted here, where GL is a complete type, as the owning pointer to it requires.
GLRenderer::GLRenderer() = default;

// The GPU objects die with the context; without a current context they can only be forgotten.
GLRenderer::~GLRenderer() = default;

// Call with the context current. gl_ is set only after Init succeeds, so a half-built state is
// never visible as attached; calling again while attached changes nothing.
bool GLRenderer::AttachContext(std::string* error) {
  if (gl_) return true;
  auto gl = std::make_unique<GL>();
  if (!gl->Init(shadowMapSize, error)) {
    gl->Release();
    return false;
  }
  gl_ = std::move(gl);
  return true;
}

// Call before the context is destroyed, while it is still current.
void GLRenderer::ReleaseContext() {
  if (!gl_) return;
  gl_->Release();
  gl_.reset();
}

bool GLRenderer::contextAttached() const { return gl_ != nullptr; }

void GLRenderer::Finish() {
  // Blocks until the GPU has completed all commands issued so far.
  if (gl_) glFinish();
}

std::string GLRenderer::contextDescription() const {
  if (!gl_) return "no context";
  auto str = [](GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  return str(GL_VENDOR) + " / " + str(GL_RENDERER) + " / " + str(GL_VERSION);
}

void GLRenderer::Render(Engine& engine) {
  if (!gl_ || gl_->broken || !drawing) return;
  Frame f;
  if (!SetUpFrame(engine, f)) return;
  SetSceneDefaults();
  if (f.shadows) DrawShadowPass(f);
  DrawScenePass(f);
  if (f.outlined) DrawOutlineMask();
  DrawComposite(f);
  DrawUiPass(engine.services().Find<DrawList2D>(), f);
  PresentFrame(f);
}

// Sizes the offscreen targets, culls and batches the scene and uploads what it
// draws; false, with rendering stopped, when a target cannot be made.
bool GLRenderer::SetUpFrame(Engine& engine, Frame& f) {
  GL& g = *gl_;
  const Screen& screen = engine.screen();
  f.width = std::max(1, screen.width);
  f.height = std::max(1, screen.height);
  f.sceneWidth = ScaledSize(f.width, renderScale());
  f.sceneHeight = ScaledSize(f.height, renderScale());
  if (!g.EnsureScene(f.sceneWidth, f.sceneHeight) || !g.EnsureKeptFrame(f.width, f.height) ||
      !g.EnsureShadowMap(shadowMapSize)) {
    engine.log().Error("rendering stopped: an offscreen framebuffer could not be created");
    g.broken = true;
    return false;
  }
  f.hasCamera = PrepareFrame(engine, f.sceneWidth, f.sceneHeight, f.view);
  f.shadows = f.hasCamera && f.view.shadows && !list_.shadow.empty();
  f.outlined = f.hasCamera && !list_.outline.empty();
  for (const auto& m : list_.meshes) g.meshes.Upload(m);
  for (const auto& t : list_.textures) g.textures.Upload(t);
  g.UploadInstances(list_.instances);
  stats_.sceneDrawCalls = stats_.shadowDrawCalls = stats_.outlineDrawCalls = stats_.uiDrawCalls = 0;
  return true;
}

// The sun's shadow map.
void GLRenderer::DrawShadowPass(const Frame& f) {
  GL& g = *gl_;
  glBindFramebuffer(GL_FRAMEBUFFER, g.shadowFbo);
  glViewport(0, 0, g.shadowSize, g.shadowSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depths away from the sun, by an amount that grows with the slope plus a
  // constant, to keep surfaces from shadowing themselves.
  glPolygonOffset(1.5f, 3.0f);
  // Only the sides facing away from the sun: no acne on lit faces, and a
  // floor facing the sun (which shadows nothing) costs no fill at all.
  glCullFace(GL_FRONT);
  g.depth.Use();
  SetMatrix(g.depth.Uniform("uLightViewProjection"), f.view.lightViewProjection);
  g.Draw(list_.shadow, nullptr, stats_.shadowDrawCalls);
  // The scene pass relies on back faces being culled again.
  glCullFace(GL_BACK);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// The 3D view at the render scale: opaque batches, then blended surfaces far to near.
void GLRenderer::DrawScenePass(const Frame& f) {
  GL& g = *gl_;
  Camera* cam = f.hasCamera ? mainCamera() : nullptr;
  const Color sky = cam ? cam->backgroundColor : Color(0.08f, 0.08f, 0.1f, 1);
  glBindFramebuffer(GL_FRAMEBUFFER, g.sceneFbo);
  glViewport(0, 0, f.sceneWidth, f.sceneHeight);
  glClearColor(sky.r, sky.g, sky.b, 1);
  // The depth clear works only while depth writes are on, which SetSceneDefaults has seen to.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  if (!f.hasCamera) return;
  SetLitUniforms(f);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, g.shadowTex);
  glActiveTexture(GL_TEXTURE0);
  // Starts from what is really bound to unit 0, so Draw's rebinding check is right from the first
  // batch.
  GLuint boundTexture = g.textures.white();
  glBindTexture(GL_TEXTURE_2D, boundTexture);
  g.Draw(list_.opaque, &boundTexture, stats_.sceneDrawCalls);
  if (list_.transparent.empty()) return;
  glEnable(GL_BLEND);
  // Colour blends by source alpha, while the separate alpha factors keep the target opaque: 0.25
  // over 1 gives 0.25 + 1 * 0.75 = 1.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Blended surfaces are hidden by opaque ones but write no depth, so they do not cut out one
  // another.
  glDepthMask(GL_FALSE);
  g.Draw(list_.transparent, &boundTexture, stats_.sceneDrawCalls);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Binds the lit shader with the camera, the sun and the ambient light of this frame.
void GLRenderer::SetLitUniforms(const Frame& f) {
  GL& g = *gl_;
  Light* light = sun();
  // Without a sun, a default Light supplies colours and strengths, and a fixed slanting direction
  // replaces its transform.
  const Light defaults;
  const Light& l = light ? *light : defaults;
  const Vector3 dir = light ? light->transform().forward() : Vector3(0.3f, -0.8f, 0.5f).normalized();
  g.lit.Use();
  SetMatrix(g.lit.Uniform("uViewProjection"), f.view.viewProjection);
  SetMatrix(g.lit.Uniform("uLightViewProjection"), f.view.lightViewProjection);
  glUniform1i(g.lit.Uniform("uShadows"), f.shadows ? 1 : 0);
  // The size of one shadow map texel in texture coordinates, 1/2048 for a 2048 map. It uses the
  // clamped size of the real map, not the setting.
  glUniform1f(g.lit.Uniform("uShadowTexel"), 1.0f / static_cast<float>(g.shadowSize));
  glUniform1f(g.lit.Uniform("uShadowStrength"), std::clamp(l.shadowStrength, 0.0f, 1.0f));
  SetVec3(g.lit.Uniform("uSunDirection"), dir);
  // A negative intensity counts as zero, so the sun cannot subtract light.
  SetRgb(g.lit.Uniform("uSunColor"), l.color * std::max(l.intensity, 0.0f));
  SetRgb(g.lit.Uniform("uSkyColor"), l.ambientSkyColor);
  SetRgb(g.lit.Uniform("uGroundColor"), l.ambientGroundColor);
  glUniform1i(g.lit.Uniform("uMask"), 0);
}

// The outline layer's visible pixels, tested against the scene's depth, as
// the scene colour's alpha. The lit shader and the scene's target are still
// bound from the scene pass.
void GLRenderer::DrawOutlineMask() {
  GL& g = *gl_;
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glDepthMask(GL_FALSE);
  glUniform1i(g.lit.Uniform("uMask"), 1);
  g.Draw(list_.outline, nullptr, stats_.outlineDrawCalls);
  glUniform1i(g.lit.Uniform("uMask"), 0);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// Scales the view to the window and draws the outline around the mask.
void GLRenderer::DrawComposite(const Frame& f) {
  GL& g = *gl_;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, f.width, f.height);
  g.composite.Use();
  glUniform1i(g.composite.Uniform("uOutline"), f.outlined ? 1 : 0);
  glUniform2f(g.composite.Uniform("uRadius"), outlineWidth / static_cast<float>(f.width),
              outlineWidth / static_cast<float>(f.height));
  glUniform4f(g.composite.Uniform("uOutlineColor"), outlineColor.r, outlineColor.g, outlineColor.b,
              std::clamp(outlineColor.a, 0.0f, 1.0f));
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, g.sceneColor);
  glBindSampler(1, g.nearest);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, g.sceneColor);
  glBindVertexArray(g.emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindSampler(1, 0);
}

// The UI on top, in painter's order, each run clipped to its scissor box.
void GLRenderer::DrawUiPass(const DrawList2D* ui, const Frame& f) {
  stats_.uiQuads = ui ? static_cast<int>(ui->quads.size()) : 0;
  if (!ui || ui->quads.empty()) return;
  GL& g = *gl_;
  const std::vector<UiRun> runs = BuildUiRuns(*ui, f.width, f.height, g.textures, g.quadVertices);
  if (runs.empty()) return;
  g.UploadQuadVertices();
  g.quad.Use();
  glUniform2f(g.quad.Uniform("uScreen"), static_cast<float>(f.width), static_cast<float>(f.height));
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  for (const UiRun& r : runs) {
    glScissor(r.box.x, r.box.y, r.box.w, r.box.h);
    for (auto [unit, texture] : {std::pair<GLenum, GLuint>{GL_TEXTURE0, r.picture}, {GL_TEXTURE1, r.page}}) {
      if (!texture) continue;
      glActiveTexture(unit);
      glBindTexture(GL_TEXTURE_2D, texture);
    }
    glDrawArrays(GL_TRIANGLES, r.first, r.count);
    ++stats_.uiDrawCalls;
  }
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
}

// Keeps a copy of the finished frame, which is in the window's back buffer
// now, for screenshots until the next one; the runner swaps.
void GLRenderer::PresentFrame(const Frame& f) {
  GL& g = *gl_;
  glBindVertexArray(0);
  glFrontFace(GL_CW);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, g.KeptFbo());
  glBlitFramebuffer(0, 0, f.width, f.height, 0, 0, f.width, f.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  g.frameDrawn = true;
  ++stats_.frame;
  if (stats_.frame % 240 == 0) {
    g.meshes.Sweep();
    g.textures.Sweep();
  }
}

bool GLRenderer::CaptureFrame(Image& out, std::string* error) {
  if (!gl_ || !gl_->frameDrawn) {
    if (error) *error = "no frame has been drawn yet";
    return false;
  }
  GL& g = *gl_;
  const int w = g.KeptWidth(), h = g.KeptHeight();
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, g.KeptFbo());
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // OpenGL reads bottom row first; images keep the top row first.
  Image img(w, h);
  const std::size_t stride = static_cast<std::size_t>(w) * 4;
  for (int y = 0; y < h; ++y)
    std::memcpy(img.bytes.data() + static_cast<std::size_t>(y) * stride,
                rows.data() + static_cast<std::size_t>(h - 1 - y) * stride, stride);
  for (std::size_t i = 3; i < img.bytes.size(); i += 4) img.bytes[i] = 255;
  img.version = out.version + 1;
  out = std::move(img);
  return true;
}

}  // namespace engine
