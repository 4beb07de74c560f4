#include "game/stock/CatalogueBuilder.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "game/art/ArtCache.h"
#include "game/art/IconFactory.h"
#include "game/art/PropFactory.h"
#include "game/core/GameLayers.h"
#include "game/stock/CatalogueData.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

Vector3 Inverse(Vector3 v) { return {1 / v.x, 1 / v.y, 1 / v.z}; }

// A box collider round an object of the given size standing on its pivot,
// in the space of a root that the game will scale by scale.
void StandingCollider(GameObject& o, Vector3 size, Vector3 scale) {
  auto& c = o.AddComponent<engine::BoxCollider>();
  c.size = Vector3::Scale(size, Inverse(scale));
  c.center = {0, c.size.y / 2, 0};
}

// Shrinks a piece of furniture so that it shows its built size once its root
// is scaled by scale: the root's own mesh becomes a shrunk copy, and every
// child's position and scale are divided by scale. The rows stay direct
// children of the root, where the shelf code looks for them.
void PreScale(GameObject& root, Vector3 scale, ArtCache& cache) {
  const Vector3 inverse = Inverse(scale);
  if (auto* r = root.GetComponent<engine::MeshRenderer>(); r && r->mesh) {
    const engine::Mesh& built = *r->mesh;
    r->mesh = cache.GetMesh("Catalogue/" + root.name, [&] {
      engine::Mesh m = built;
      for (Vector3& p : m.positions) p = Vector3::Scale(p, inverse);
      for (Vector3& n : m.normals) n = Vector3::Scale(n, scale).normalized();
      return m;
    });
  }
  for (Transform* child : root.transform().children()) {
    child->SetLocalPosition(Vector3::Scale(child->localPosition(), inverse));
    child->SetLocalScale(Vector3::Scale(child->localScale(), inverse));
  }
}

GameObject& GoodsTemplate(PropFactory& props, const CatalogueEntry& good, Transform& parent) {
  GameObject& o = props.Product(good.look, &parent, std::string(good.icon));
  StandingCollider(o, good.look.size(), Vector3::one());
  return o;
}

GameObject& StoreObjectTemplate(engine::Engine& engine, PropFactory& props, const CatalogueEntry& piece,
                                Transform& parent) {
  GameObject& o = props.Furniture(piece.furniture, &parent, std::string(piece.icon));
  o.SetLayer(GameLayers::kStoreObject);
  // Decorations keep the scale they are delivered at; furniture is scaled when placed.
  const bool furniture = piece.delivery == Delivery::BigBox;
  const Vector3 scale = furniture ? CatalogueBuilder::kPlacedScale : Vector3::one();
  if (furniture) PreScale(o, scale, ArtCache::Of(engine));
  StandingCollider(o, PropFactory::FurnitureSize(piece.furniture), scale);
  return o;
}

const engine::Sprite& RegisterIcon(engine::SpriteLibrary& sprites, const CatalogueEntry& e) {
  if (e.delivery == Delivery::SmallBox) return IconFactory::RegisterProduct(sprites, std::string(e.icon), e.look);
  return IconFactory::RegisterFurniture(sprites, std::string(e.icon), e.furniture);
}

ShopItem Item(const CatalogueEntry& e, GameObject& model, const engine::Sprite& icon) {
  ShopItem item;
  item.NameItem = e.name;
  item.DescriptionItem = e.description;
  item.PriceItem = e.price;
  item.Level = e.level;
  item.OBJ = &model;
  item.ImageIcon = icon;
  item.IsBigBox = e.delivery == Delivery::BigBox;
  item.AddToBasket = item.IsBigBox;
  item.ShouldPlaceInside = e.delivery == Delivery::Placeable;
  return item;
}

}  // namespace

std::vector<CatalogueTab> CatalogueBuilder::Build(engine::Engine& engine, engine::SpriteLibrary& sprites) {
  engine::SceneBatch batch(engine.scene());
  Transform& root = engine.scene().CreateTemplate("Catalogue").transform();
  PropFactory props(engine);
  std::vector<CatalogueTab> tabs;
  for (const CatalogueCategory& category : CatalogueData::Categories()) {
    CatalogueTab& tab = tabs.emplace_back(CatalogueTab{std::string(category.title), {}});
    for (const CatalogueEntry& e : category.entries) {
      GameObject& model = e.delivery == Delivery::SmallBox ? GoodsTemplate(props, e, root)
                                                           : StoreObjectTemplate(engine, props, e, root);
      tab.Items.push_back(Item(e, model, RegisterIcon(sprites, e)));
    }
  }
  return tabs;
}

}  // namespace game
