#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/detail/SourceBox.h"

class dtNavMesh;
class dtTileCache;

namespace engine::nav_detail {

// The tiled navigation mesh and the tile cache that re-cuts its tiles around
// obstacles. Built once from the source boxes; owns every Detour object.
class NavTileMesh {
 public:
  NavTileMesh();
  ~NavTileMesh();
  NavTileMesh(const NavTileMesh&) = delete;
  NavTileMesh& operator=(const NavTileMesh&) = delete;

  // False (with the reason in error) when nothing walkable came out.
  bool Build(const NavMeshSettings& settings, const std::vector<SourceBox>& sources, std::string& error);

  dtNavMesh* navMesh() const { return navMesh_; }
  dtTileCache* tileCache() const { return tileCache_; }
  int tilesX() const { return tilesX_; }
  int tilesZ() const { return tilesZ_; }
  int polygonCount() const;

 private:
  struct Parts;
  bool RasterizeTile(int tx, int tz, const std::vector<SourceBox>& sources, std::string& error);

  std::unique_ptr<Parts> parts_;
  NavMeshSettings settings_;
  dtNavMesh* navMesh_ = nullptr;
  dtTileCache* tileCache_ = nullptr;
  Vector3 origin_;
  float top_ = 0;
  float tileWorld_ = 0;
  int tilesX_ = 0;
  int tilesZ_ = 0;
};

}  // namespace engine::nav_detail
