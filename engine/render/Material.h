#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/render/Image.h"

namespace engine {

// Bits of Material::globalIlluminationFlags.
namespace MaterialGlobalIlluminationFlags {
constexpr int None = 0;
constexpr int RealtimeEmissive = 1;
constexpr int BakedEmissive = 2;
constexpr int AnyEmissive = 3;
constexpr int EmissiveIsBlack = 4;
}  // namespace MaterialGlobalIlluminationFlags

// Surface parameters of the lit shader: main colour (alpha below 1 draws
// blended), optional texture, emission colour that counts only while the
// "_EMISSION" keyword is on. Colours and floats are also reachable by property
// name, as the game addresses them ("_Color", "_EmissionColor").
class Material {
 public:
  static constexpr const char* kColor = "_Color";
  static constexpr const char* kEmissionColor = "_EmissionColor";
  static constexpr const char* kEmissionKeyword = "_EMISSION";

  Material() = default;
  explicit Material(Color mainColor, std::string materialName = {}) : name(std::move(materialName)), color(mainColor) {}

  std::string name;
  Color color = Color::white();        // the same value as the "_Color" property
  std::shared_ptr<Image> mainTexture;  // sampled with the mesh uvs (v = 0 at the image's bottom row)
  int globalIlluminationFlags = MaterialGlobalIlluminationFlags::EmissiveIsBlack;

  // Known colour properties: "_Color" (the main colour) and "_EmissionColor"
  // (clear until set); any other name is created by SetColor. Reading an
  // unknown name gives clear (0, 0, 0, 0).
  void SetColor(std::string_view property, Color c);
  Color GetColor(std::string_view property) const;
  bool HasProperty(std::string_view property) const;
  void SetFloat(std::string_view property, float v) { floats_[std::string(property)] = v; }
  float GetFloat(std::string_view property) const;

  void EnableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const { return keywords_.find(keyword) != keywords_.end(); }
  const std::set<std::string, std::less<>>& keywords() const { return keywords_; }

  // What the shader adds on top of the lit colour: the emission colour while
  // the keyword is on, black otherwise.
  Color emission() const;
  bool transparent() const { return color.a < 0.999f; }

  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

 private:
  std::map<std::string, Color, std::less<>> colors_{{kEmissionColor, Color::clear()}};
  std::map<std::string, float, std::less<>> floats_;
  std::set<std::string, std::less<>> keywords_;
};

}  // namespace engine
