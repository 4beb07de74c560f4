#pragma once

namespace engine {

// What the last frame cost, for the benchmark, the debug overlay and tests.
struct RenderStats {
  long frame = 0;            // frames drawn so far
  int renderers = 0;         // enabled mesh renderers on active objects
  int visibleRenderers = 0;  // after frustum culling
  int culledRenderers = 0;
  int instances = 0;        // submesh instances drawn in the main pass
  int shadowInstances = 0;  // submesh instances drawn into the shadow map
  int triangles = 0;        // main pass
  int sceneDrawCalls = 0;   // opaque and transparent batches of the main pass
  int shadowDrawCalls = 0;
  int outlineDrawCalls = 0;
  int uiDrawCalls = 0;
  int uiQuads = 0;
  int sceneWidth = 0, sceneHeight = 0;  // the 3D view after the render scale
  int drawCalls() const { return sceneDrawCalls + shadowDrawCalls + outlineDrawCalls + uiDrawCalls; }
};

}  // namespace engine
