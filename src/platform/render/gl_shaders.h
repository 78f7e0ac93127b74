/*
 * Holds the GLSL text that GlRenderer builds its three programs from. Attribute locations and
 * uniform names are repeated by hand in the renderer, so a change here needs the same change
 * there.
 */
#pragma once
// The renderer's shaders: the world (lit meshes, sprite shapes, lines), the sky gradient and the interface.
// Each is compiled after the context's preamble (glcontext::shaderPreamble), which names the language.

namespace nock::shaders {

// Locations 3 to 6 are the model matrix's columns and 7 to 9 those of a separate matrix for
// normals. The parameters are flat because they are switches and sizes for the whole instance, not
// values to blend.
inline constexpr const char* kWorldVertex = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iParams;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vParams;
void main() {
  vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
  vUv = aUv;
  vColor = iColor;
  vParams = iParams;
  gl_Position = uViewProjection * world;
}
)";

// vParams.x switches lighting on; y picks a plain fill, a disc (1) or a ring (2), whose inner
// radius is z. The distance d is 0 at the middle of the uv square and 1 at its edge. The sun's
// direction is the way light travels, hence the minus. Linear fog from 10 to 50 leaves f = 20 / 40
// = 0.5 at distance 30; the lower bound on the divisor covers equal start and end.
inline constexpr const char* kWorldFragment = R"(in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vParams;
uniform vec3 uEye;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, end, density
out vec4 oColor;
void main() {
  vec4 c = vColor;
  if (vParams.y > 0.5) {
    // Round marks: coverage from the distance to the centre, smoothed over one pixel.
    float d = length(vUv - 0.5) * 2.0;
    float aa = max(fwidth(d), 1e-4);
    float a = 1.0 - smoothstep(1.0 - aa, 1.0, d);
    if (vParams.y > 1.5) a *= smoothstep(vParams.z - aa, vParams.z, d);
    c.a *= a;
    if (c.a <= 0.002) discard;
  }
  vec3 rgb = c.rgb;
  if (vParams.x > 0.5) {
    vec3 n = normalize(vNormal);
    float sun = max(dot(n, -uSunDirection), 0.0);
    rgb *= uAmbient + uSunColor * sun;
  }
  float f = 1.0;
  float dist = length(vWorld - uEye);
  if (uFogMode == 1) f = clamp((uFog.y - dist) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
  else if (uFogMode == 2) f = exp(-uFog.z * dist);
  oColor = vec4(mix(uFogColor, rgb, f), c.a);
}
)";

// Ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), whose triangle contains the whole view. With
// z equal to w, the depth is 1.
inline constexpr const char* kSkyVertex = R"(out vec2 vNdc;
void main() {
  // One triangle that covers the view.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);  // on the far plane
}
)";

// The unprojected point is taken as a direction from the origin, so uSkyInverse must leave out the
// eye's position. The branch also keeps pow from a negative base.
inline constexpr const char* kSkyFragment = R"(in vec2 vNdc;
uniform mat4 uSkyInverse;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 oColor;
void main() {
  vec4 p = uSkyInverse * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(p.xyz / p.w);
  vec3 c = dir.y >= 0.0 ? mix(uHorizon, uTop, pow(dir.y, 0.6)) : mix(uHorizon, uGround, pow(-dir.y, 0.4));
  oColor = vec4(c, 1.0);
}
)";

// Positions are pixels with y upwards: on an 800 by 600 screen (0, 0) goes to (-1, -1) and (400,
// 300) to the middle.
inline constexpr const char* kUiVertex = R"(layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The texture's red channel is coverage and scales only alpha.
inline constexpr const char* kUiFragment = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
  oColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
}
)";

}  // namespace nock::shaders
