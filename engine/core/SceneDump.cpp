/*
 * Walks the scene's live objects in creation order and writes them as one flat JSON array, so
 * parent and child are told only by each object's path. Names, flags and the world pose are
 * written directly, while each component describes itself by passing its fields to a visitor.
 * Visitor and walk share one writer, so every object or array opened on one side must be closed
 * before the other goes on.
 */
#include "engine/core/SceneDump.h"

#include <cmath>

#include "engine/core/JsonWriter.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

// Receives fields by mutable reference as the visitor interface asks, but only reads them. It
// keeps no state between components, so one instance serves the whole dump.
class DumpVisitor : public FieldVisitor {
 public:
  explicit DumpVisitor(JsonWriter& w) : w_(w) {}
  void Value(const char* n, bool& v) override { w_.Key(n).Bool(v); }
  void Value(const char* n, int& v) override { w_.Key(n).Number(v); }
  void Value(const char* n, float& v) override { w_.Key(n).Number(v); }
  void Value(const char* n, std::string& v) override { w_.Key(n).String(v); }
  void Value(const char* n, Vector2& v) override { Array(n, {v.x, v.y}); }
  void Value(const char* n, Vector3& v) override { Array(n, {v.x, v.y, v.z}); }
  // Written as three euler angles instead of the four raw components, so a rotation can be read by
  // eye.
  void Value(const char* n, Quaternion& v) override {
    const Vector3 e = v.eulerAngles();
    Array(n, {e.x, e.y, e.z});
  }
  void Value(const char* n, Color& v) override { Array(n, {v.r, v.g, v.b, v.a}); }
  // References become paths because an address would differ between runs. The key goes out first,
  // so a null reference still yields a complete pair.
  void ObjectRef(const char* n, GameObject*& v) override {
    w_.Key(n);
    v ? w_.String(v->path()) : w_.Null();
  }
  void ComponentRef(const char* n, Component*& v) override {
    w_.Key(n);
    v ? w_.String(v->gameObject().path() + ":" + v->TypeName()) : w_.Null();
  }
  // Lists are written as objects keyed "[0]", "[1]", ... which keeps one code path.
  void BeginList(const char* n, std::size_t) override { w_.Key(n).BeginObject(); }
  void EndList() override { w_.EndObject(); }
  void BeginGroup(const char* n) override { w_.Key(n).BeginObject(); }
  void EndGroup() override { w_.EndObject(); }

 private:
  void Array(const char* n, std::initializer_list<float> values) {
    w_.Key(n).BeginArray();
    for (float f : values) w_.Number(f);
    w_.EndArray();
  }
  // Must outlive the visitor, which is why the dump declares the writer first.
  JsonWriter& w_;
};

// Rounded to 1e-4 so that float noise (89.99999, 1e-7) does not clutter the dump.
double Tidy(float f) {
  // 89.99999 scales to about 899999.9, rounds to 900000 and comes back as 90.
  const double r = std::round(static_cast<double>(f) * 1e4) / 1e4;
  // Negative zero compares equal to 0.0, so -0.00001, which rounds to -0.0, comes out as plain 0.
  return r == 0.0 ? 0.0 : r;
}

void WriteVector(JsonWriter& w, const char* key, Vector3 v) {
  w.Key(key).BeginArray().Number(Tidy(v.x)).Number(Tidy(v.y)).Number(Tidy(v.z)).EndArray();
}

}  // namespace

std::string DumpSceneJson(const Scene& scene) {
  JsonWriter w;
  DumpVisitor fields(w);
  w.BeginObject().Key("objects").BeginArray();
  for (GameObject* o : scene.objects()) {
    w.BeginObject();
    w.Key("name").String(o->name);
    w.Key("path").String(o->path());
    w.Key("active").Bool(o->activeSelf());
    w.Key("activeInHierarchy").Bool(o->activeInHierarchy());
    w.Key("layer").Number(o->layer());
    w.Key("tag").String(o->tag);
    WriteVector(w, "position", o->transform().position());
    WriteVector(w, "eulerAngles", o->transform().eulerAngles());
    w.Key("components").BeginArray();
    for (const auto& c : o->components()) {
      w.BeginObject().Key("type").String(c->TypeName());
      w.Key("fields").BeginObject();
      c->Fields(fields);
      w.EndObject().EndObject();
    }
    w.EndArray().EndObject();
  }
  w.EndArray().EndObject();
  return w.str();
}

}  // namespace engine
