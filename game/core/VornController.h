#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/prefs/Preferences.h"

class VornBox;

// The hub of the game scene. Every other behaviour finds it by type. So far it
// owns the world records: one "/"-separated line per box or store object under
// the key "GamePlayContainers" (see WorldRecord). Each operation re-reads the
// whole text, changes it and writes it back at once; nothing is cached, so calls
// in one frame see each other's results. A field 3 or 4 that is not an integer
// ends the operation with VornParseError before anything is written.
class VornController : public engine::Behaviour {
 public:
  bool BlockTutorial = false;
  bool IsStartGame = false;
  bool IsEmptyShop = true;
  std::int32_t TotalItems = 0;
  float UpdatedItems = 200;

  // Adds the record text ID unless a record with its key exists. On an empty
  // store ID is stored as it stands.
  void AddDataObject(const std::string& ID);
  // Moves every record of this object, goods and count to NewPos and NewRot
  // (only what differs is rewritten); malformed records are dropped.
  void SaveDataObject(const engine::GameObject& ModelObject, const std::string& NameIcon, const std::string& ItemTitle,
                      int TotalItems, engine::Vector3 NewPos, engine::Vector3 NewRot);
  // Lowers the count of the record matching ID by Removed and gives Box the new count.
  void UpdateDataObject(const std::string& ID, int Removed, VornBox& Box);
  // Deletes every record with the key of ID.
  void RemoveObject(const std::string& ID);

  void Fields(engine::FieldVisitor& f) override {
    f.Field("BlockTutorial", BlockTutorial);
    f.Field("IsStartGame", IsStartGame);
    f.Field("IsEmptyShop", IsEmptyShop);
    f.Field("TotalItems", TotalItems);
    f.Field("UpdatedItems", UpdatedItems);
  }

 private:
  engine::Preferences& store() const;
};

// One saleable good, on the good's object: what the customer pays and which
// catalogue entry it is.
class ItemInfo : public engine::Behaviour {
 public:
  float Priceitem = 0;
  std::string ItemName;
  std::string IDInstance;  // nothing reads or writes it
  std::string IconItem;    // the catalogue icon's sprite name

  void Fields(engine::FieldVisitor& f) override {
    f.Field("Priceitem", Priceitem);
    f.Field("ItemName", ItemName);
    f.Field("IDInstance", IDInstance);
    f.Field("IconItem", IconItem);
  }
};
