/*
 * Holds four vertex and fragment shader pairs as raw strings: lit surfaces, sun depth, the
 * full-window composite and UI quads. The lit and depth shaders take the model matrix from the
 * same attribute locations, 4 to 7, and project with uLightViewProjection, so vLight can be
 * compared with the depths the sun pass stores. In mask mode the lit fragment shader writes the
 * alpha that the composite searches for outlines. The composite needs no vertex data: vertex ids
 * 0, 1 and 2 give clip positions (-1,-1), (3,-1) and (-1,3), one triangle that covers the window.
 */
#pragma once

// GLSL 3.30 sources of the OpenGL renderer's programs.
namespace engine::GLShaderSources {

// Lit surfaces, instanced: model matrix, colour and emission per instance.
inline constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iEmission;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec3 vEmission;
out vec4 vLight;
// The outline mask pass draws the same geometry again and must land on the same depths.
invariant gl_Position;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // For a model = R * S the normal matrix R * S^-1 equals model * S^-2.
  mat3 m = mat3(model);
  vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  vNormal = m * (aNormal / max(scale2, vec3(1e-8)));
  vWorld = world.xyz;
  vColor = aColor * iColor;
  vUv = vec2(aUv.x, 1.0 - aUv.y);
  vEmission = iEmission.rgb;
  vLight = uLightViewProjection * world;
  gl_Position = uViewProjection * world;
}
)";

// With uMask at 1 it writes solid white before any texture or light is read, so alpha 1 marks the
// object. Otherwise back faces flip their normal and are lit as if seen from the front. Points
// outside the shadow map count as sunlit, and surfaces turned from the sun skip the lookup because
// lambert is already 0. A strength of 0.75 in full shadow leaves a quarter of the direct light.
// The bias runs from 0.0008 facing the sun to 0.0033 edge-on. A wall at y = 0 keeps 0.55 of its
// ambient, an upward-facing floor all of it. Emission is added last, so shadow never dims it.
inline constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec3 vEmission;
in vec4 vLight;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform int uShadows;
uniform float uShadowTexel;
uniform float uShadowStrength;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform int uMask;
out vec4 fragColor;

float SunVisibility(vec3 n) {
  if (uShadows == 0) return 1.0;
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  // Steeper surfaces need more bias against self-shadowing.
  float slope = clamp(1.0 - dot(n, -uSunDirection), 0.0, 1.0);
  float ref = p.z - (0.0008 + 0.0025 * slope);
  // Four bilinear compares cover a 4 x 4 texel neighbourhood: a soft edge.
  float sum = 0.0;
  sum += texture(uShadowMap, vec3(p.xy + vec2(-1.0, -1.0) * uShadowTexel, ref));
  sum += texture(uShadowMap, vec3(p.xy + vec2(1.0, -1.0) * uShadowTexel, ref));
  sum += texture(uShadowMap, vec3(p.xy + vec2(-1.0, 1.0) * uShadowTexel, ref));
  sum += texture(uShadowMap, vec3(p.xy + vec2(1.0, 1.0) * uShadowTexel, ref));
  return sum * 0.25;
}

void main() {
  if (uMask == 1) {
    fragColor = vec4(1.0);
    return;
  }
  vec4 albedo = vColor * texture(uTexture, vUv);
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float lambert = max(dot(n, -uSunDirection), 0.0);
  float shadow = lambert > 0.0 ? SunVisibility(n) : 1.0;
  float direct = lambert * (1.0 - uShadowStrength * (1.0 - shadow));
  // Hemisphere ambient, and a cheap occlusion that darkens the feet of walls and furniture.
  vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
  float occlusion = mix(0.55, 1.0, smoothstep(0.0, 0.9, vWorld.y));
  occlusion = mix(occlusion, 1.0, max(n.y, 0.0));
  vec3 lit = albedo.rgb * (ambient * occlusion + uSunColor * direct) + vEmission;
  fragColor = vec4(lit, albedo.a);
}
)";

// Depth only, from the sun.
inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
uniform mat4 uLightViewProjection;
void main() {
  gl_Position = uLightViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

// The body is empty because the rasterizer supplies the depth from gl_Position and this pass has
// no colour output.
inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Full-window pass: scales the 3D view to the window and draws the outline
// around the masked objects.
inline constexpr const char* kCompositeVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Only pixels outside the mask can take the outline colour, so the object itself is never tinted.
// Each such pixel looks in eight directions at the full radius and at half of it; the inner ring
// catches parts thinner than the radius that the outer ring would step over. uRadius is in texture
// coordinates with separate x and y, which lets the outline keep an even width in a window that is
// not square.
inline constexpr const char* kCompositeFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uMask;  // the scene again, read texel by texel: the mask is its alpha
uniform int uOutline;
uniform vec2 uRadius;
uniform vec4 uOutlineColor;
out vec4 fragColor;
void main() {
  vec3 c = texture(uScene, vUv).rgb;
  if (uOutline == 1 && texture(uMask, vUv).a < 0.5) {
    const vec2 dirs[8] = vec2[8](vec2(1.0, 0.0), vec2(0.7071, 0.7071), vec2(0.0, 1.0), vec2(-0.7071, 0.7071),
                                 vec2(-1.0, 0.0), vec2(-0.7071, -0.7071), vec2(0.0, -1.0), vec2(0.7071, -0.7071));
    float hit = 0.0;
    for (int i = 0; i < 8; ++i) {
      hit = max(hit, texture(uMask, vUv + dirs[i] * uRadius).a);
      hit = max(hit, texture(uMask, vUv + dirs[i] * uRadius * 0.5).a);
    }
    if (hit > 0.5) c = mix(c, uOutlineColor.rgb, uOutlineColor.a);
  }
  fragColor = vec4(c, 1.0);
}
)";

// The UI's quads, in window pixels.
inline constexpr const char* kQuadVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSource;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
flat out int vSource;
void main() {
  vUv = aUv;
  vColor = aColor;
  vSource = int(aSource + 0.5);
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// vSource picks the source for each quad, so one draw can mix pictures (0), alpha pages (1) and
// plain coloured quads (any other value, where s stays white). The explicit level matters: the
// branch differs between quads, and texture() has undefined derivatives in such non-uniform
// control flow. From a page only the alpha is taken, so vColor alone sets the hue.
inline constexpr const char* kQuadFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
flat in int vSource;
uniform sampler2D uTexture;  // a picture
uniform sampler2D uPage;     // an alpha page: white with its alpha
out vec4 fragColor;
// The textures have no mipmaps, so level 0 is what texture() would sample.
void main() {
  vec4 s = vec4(1.0);
  if (vSource == 0)
    s = textureLod(uTexture, vUv, 0.0);
  else if (vSource == 1)
    s.a = textureLod(uPage, vUv, 0.0).a;
  fragColor = s * vColor;
}
)";

}  // namespace engine::GLShaderSources
