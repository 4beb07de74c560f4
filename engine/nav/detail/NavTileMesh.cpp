/*
 * Turns oriented boxes into a tiled navigation mesh, using Recast to voxelize, Detour's tile cache
 * to keep compact layers and Detour's mesh to hold the final polygons. Build measures the walkable
 * boxes, fixes a tile grid over them, rasterizes the tiles into the cache and only then has the
 * cache generate polygons. RasterizeTile relies on the settings, origin, tile size and top height
 * that Build stores first. The helpers here supply what the cache calls back into: a compressor, a
 * scratch allocator and a step that flags finished polygons. Failures come back as false with a
 * message in error.
 */
#include "engine/nav/detail/NavTileMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::nav_detail {

namespace {

// Caps the layers stored per grid square. The capacities of the cache and the mesh are computed
// from the same number, so change it only here.
constexpr int kLayersPerTile = 4;
constexpr unsigned short kWalkFlag = 1;

// The tile cache keeps its layers compressed; the store is small, so plain
// copies are cheaper than any codec.
struct CopyCompressor : dtTileCacheCompressor {
  // A copy never grows, so a buffer of the input's size is enough.
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override {
    if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<std::size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
  }
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<std::size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
  }
};

// Scratch memory for one tile rebuild, dropped as a whole when the next one
// starts. Never fails: it grows by blocks.
class ScratchAllocator : public dtTileCacheAlloc {
 public:
  // Blocks are kept for reuse and only the oversized allocations are released. Pointers handed out
  // earlier must not be used after this, since the same bytes are handed out again.
  void reset() override {
    block_ = 0;
    used_ = 0;
    large_.clear();
  }
  void* alloc(const size_t requested) override {
    // Rounds up to a multiple of 16 so that each offset in a block stays 16-byte aligned: 20
    // becomes 32, and 32 stays 32.
    const size_t size = (requested + 15) & ~static_cast<size_t>(15);
    // A request larger than a block gets its own allocation and leaves the current block's
    // position untouched.
    if (size > kBlockSize) {
      large_.push_back(std::make_unique<unsigned char[]>(size));
      return large_.back().get();
    }
    // The unused tail of a full block is skipped. Since block_ advances by one at a time, adding a
    // single block below is enough to make the index valid.
    if (used_ + size > kBlockSize) {
      ++block_;
      used_ = 0;
    }
    if (block_ >= blocks_.size()) blocks_.push_back(std::make_unique<unsigned char[]>(kBlockSize));
    void* p = blocks_[block_].get() + used_;
    used_ += size;
    return p;
  }
  // Individual frees do nothing; memory comes back through reset.
  void free(void*) override {}

 private:
  static constexpr size_t kBlockSize = 256 * 1024;
  std::vector<std::unique_ptr<unsigned char[]>> blocks_;
  std::vector<std::unique_ptr<unsigned char[]>> large_;
  size_t block_ = 0;
  size_t used_ = 0;
};

// Every walkable polygon is plain floor that any agent may use.
struct FloorFlags : dtTileCacheMeshProcess {
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
    for (int i = 0; i < params->polyCount; ++i) {
      // Read the area before it is overwritten on the next line. Detour's standard filter accepts
      // a polygon only if it shares a flag with the filter, so a flag of 0 keeps it out of
      // queries.
      const bool walkable = polyAreas[i] == DT_TILECACHE_WALKABLE_AREA;
      polyAreas[i] = 0;
      polyFlags[i] = walkable ? kWalkFlag : 0;
    }
  }
};

// The twelve triangles of a box, two per face; face f spans axis f / 2 on side f % 2.
struct BoxFaces {
  // Corner indices carry one bit per axis: bit 0 is the x side, bit 1 the y side, bit 2 the z
  // side. Face 3 is axis 1, side 1, so its corners 2, 3, 7, 6 all have bit 1 set; it becomes
  // triangles 2-3-7 and 2-7-6 at entries 18 to 23.
  int tris[36];
  BoxFaces() {
    static constexpr int quads[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                        {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (int f = 0; f < 6; ++f) {
      const int* q = quads[f];
      const int t[6] = {q[0], q[1], q[2], q[0], q[2], q[3]};
      for (int k = 0; k < 6; ++k) tris[f * 6 + k] = t[k];
    }
  }
};

// Recast takes a triangle as walkable from its slope, whatever its winding; the
// outward normal of each face decides, so a mirrored transform changes nothing.
void BoxAreas(const SourceBox& box, float maxSlope, unsigned char* areas) {
  static const BoxFaces faces;
  // A face is walkable when its unit normal rises at least this much: a 45 degree limit gives
  // about 0.707.
  const float minUp = std::cos(maxSlope * 3.14159265f / 180.0f);
  Vector3 mid;
  for (const Vector3& c : box.corners) mid += c * 0.125f;
  for (int f = 0; f < 6; ++f) {
    const int* t = &faces.tris[f * 6];
    const Vector3 a = box.corners[static_cast<std::size_t>(t[0])];
    const Vector3 b = box.corners[static_cast<std::size_t>(t[1])];
    const Vector3 c = box.corners[static_cast<std::size_t>(t[2])];
    Vector3 n = Vector3::Cross(b - a, c - a).normalized();
    // The first and third corners are opposite ends of the quad's diagonal, so their midpoint is
    // the face centre. A normal pointing back towards the box centre is flipped.
    const Vector3 faceMid = (a + c) * 0.5f;
    if (Vector3::Dot(n, faceMid - mid) < 0) n = -n;
    // Faces of a non-walkable box are null whatever their slope, yet still rasterize as solid.
    const unsigned char area = box.walkable && n.y >= minUp ? RC_WALKABLE_AREA : RC_NULL_AREA;
    areas[f * 2] = areas[f * 2 + 1] = area;
  }
}

// Compares x and z only, because a tile covers the full height of the grid. Boxes that merely
// touch the edge count as overlapping.
bool Overlaps2D(const SourceBox& b, const float* bmin, const float* bmax) {
  return b.boundsMin.x <= bmax[0] && b.boundsMax.x >= bmin[0] && b.boundsMin.z <= bmax[2] && b.boundsMax.z >= bmin[2];
}

}  // namespace

// The tile cache keeps pointers to the first three members, so this must outlive it.
struct NavTileMesh::Parts {
  CopyCompressor compressor;
  ScratchAllocator allocator;
  FloorFlags meshProcess;
  rcContext context{false};
};

NavTileMesh::NavTileMesh() : parts_(std::make_unique<Parts>()) {}

NavTileMesh::~NavTileMesh() {
  // Runs before the members are destroyed, so parts_ is still alive while the cache goes. Both
  // calls accept null, which covers an object that was never built.
  dtFreeTileCache(tileCache_);
  dtFreeNavMesh(navMesh_);
}

bool NavTileMesh::Build(const NavMeshSettings& settings, const std::vector<SourceBox>& sources, std::string& error) {
  settings_ = settings;
  Vector3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
  bool anyWalkable = false;
  for (const SourceBox& s : sources) {
    // Only walkable boxes size the grid; obstacles outside it cannot affect the mesh.
    if (!s.walkable) continue;
    anyWalkable = true;
    lo = Vector3::Min(lo, s.boundsMin);
    hi = Vector3::Max(hi, s.boundsMax);
  }
  if (!anyWalkable) {
    error = "no walkable navigation source";
    return false;
  }
  // Headroom above the highest floor, so obstacles standing on it rasterize whole.
  hi.y += settings.agentHeight + settings.cellHeight;
  const float cs = settings.cellSize;
  tileWorld_ = static_cast<float>(settings.tileSize) * cs;
  // Recast lifts a flat face lying exactly on a cell boundary into the cell
  // above; starting the grid a hair above a whole unit keeps floors at whole
  // and tenth heights on the height they have.
  origin_ = {lo.x - cs, std::floor(lo.y) - 1.0f + 0.01f * settings.cellHeight, lo.z - cs};
  top_ = hi.y;
  // The grid has a one-cell margin on each side. With cells of 0.3 and 48 cells per tile, a tile
  // is 14.4 wide; a floor 30 wide needs 30.6 / 14.4 = 2.125, so 3 tiles.
  tilesX_ = std::max(1, static_cast<int>(std::ceil((hi.x + cs - origin_.x) / tileWorld_)));
  tilesZ_ = std::max(1, static_cast<int>(std::ceil((hi.z + cs - origin_.z) / tileWorld_)));

  tileCache_ = dtAllocTileCache();
  navMesh_ = dtAllocNavMesh();
  if (!tileCache_ || !navMesh_) {
    error = "out of memory for the navigation mesh";
    return false;
  }
  dtTileCacheParams tcp{};
  tcp.orig[0] = origin_.x;
  tcp.orig[1] = origin_.y;
  tcp.orig[2] = origin_.z;
  tcp.cs = cs;
  tcp.ch = settings.cellHeight;
  tcp.width = settings.tileSize;
  tcp.height = settings.tileSize;
  tcp.walkableHeight = settings.agentHeight;
  tcp.walkableRadius = settings.agentRadius;
  tcp.walkableClimb = settings.agentMaxClimb;
  tcp.maxSimplificationError = 1.3f;
  tcp.maxTiles = tilesX_ * tilesZ_ * kLayersPerTile;
  // A setting of zero or less still reserves one obstacle slot.
  tcp.maxObstacles = std::max(1, settings.maxObstacles);
  if (dtStatusFailed(tileCache_->init(&tcp, &parts_->allocator, &parts_->compressor, &parts_->meshProcess))) {
    error = "the tile cache could not be set up";
    return false;
  }

  // Tile and polygon indices share 22 bits of a 32-bit polygon reference, leaving 10 for the salt
  // Detour requires. A 10 by 10 grid needs 400 tiles, rounded up to 512: 9 tile bits and 13
  // polygon bits, or 8192 polygons per tile. The cap of 14 tile bits keeps at least 8 for
  // polygons.
  const int tileBits =
      std::min(static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(tilesX_ * tilesZ_ * kLayersPerTile)))), 14);
  const int polyBits = 22 - tileBits;
  dtNavMeshParams nmp{};
  nmp.orig[0] = origin_.x;
  nmp.orig[1] = origin_.y;
  nmp.orig[2] = origin_.z;
  nmp.tileWidth = tileWorld_;
  nmp.tileHeight = tileWorld_;
  nmp.maxTiles = 1 << tileBits;
  nmp.maxPolys = 1 << polyBits;
  if (dtStatusFailed(navMesh_->init(&nmp))) {
    error = "the navigation mesh could not be set up";
    return false;
  }

  for (int tz = 0; tz < tilesZ_; ++tz)
    for (int tx = 0; tx < tilesX_; ++tx)
      if (!RasterizeTile(tx, tz, sources, error)) return false;
  for (int tz = 0; tz < tilesZ_; ++tz)
    for (int tx = 0; tx < tilesX_; ++tx) tileCache_->buildNavMeshTilesAt(tx, tz, navMesh_);
  // Tested on the finished mesh because erosion by the agent radius can remove a narrow floor
  // entirely.
  if (polygonCount() == 0) {
    error = "the walkable sources leave no room for an agent";
    return false;
  }
  return true;
}

bool NavTileMesh::RasterizeTile(int tx, int tz, const std::vector<SourceBox>& sources, std::string& error) {
  static const BoxFaces faces;
  rcContext* ctx = &parts_->context;
  const NavMeshSettings& s = settings_;
  // Rounding goes against the agent: clearance and radius up, climb down. With cells 0.3 wide and
  // 0.25 high, a height of 1.8 becomes 8, a climb of 0.4 becomes 1 and a radius of 0.5 becomes 2.
  const int walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  const int walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  const int walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  // The tile is rasterized with a margin so that erosion sees the neighbouring geometry instead of
  // treating the tile edge as a wall. A radius of 2 cells gives a border of 5, and a 48-cell tile
  // becomes 58 cells across.
  const int border = walkableRadius + 3;
  const int size = s.tileSize + border * 2;

  float bmin[3] = {origin_.x + static_cast<float>(tx) * tileWorld_ - static_cast<float>(border) * s.cellSize, origin_.y,
                   origin_.z + static_cast<float>(tz) * tileWorld_ - static_cast<float>(border) * s.cellSize};
  float bmax[3] = {origin_.x + static_cast<float>(tx + 1) * tileWorld_ + static_cast<float>(border) * s.cellSize, top_,
                   origin_.z + static_cast<float>(tz + 1) * tileWorld_ + static_cast<float>(border) * s.cellSize};

  // One deleter with an overload per Recast type, so each early return releases what was
  // allocated.
  struct Freer {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
  };
  std::unique_ptr<rcHeightfield, Freer> hf(rcAllocHeightfield());
  if (!hf || !rcCreateHeightfield(ctx, *hf, size, size, bmin, bmax, s.cellSize, s.cellHeight)) {
    error = "out of memory for a navigation tile";
    return false;
  }
  // Floors first: a wall rasterized after the floor it stands on wins the merged span.
  bool any = false;
  for (int pass = 0; pass < 2; ++pass) {
    for (const SourceBox& box : sources) {
      if (box.walkable != (pass == 0) || !Overlaps2D(box, bmin, bmax)) continue;
      float verts[24];
      for (int i = 0; i < 8; ++i) {
        verts[i * 3 + 0] = box.corners[static_cast<std::size_t>(i)].x;
        verts[i * 3 + 1] = box.corners[static_cast<std::size_t>(i)].y;
        verts[i * 3 + 2] = box.corners[static_cast<std::size_t>(i)].z;
      }
      unsigned char areas[12];
      BoxAreas(box, s.agentMaxSlope, areas);
      rcRasterizeTriangles(ctx, verts, 8, faces.tris, areas, 12, *hf, walkableClimb);
      // Only the floor pass sets this, so a tile holding nothing but walls is skipped as well.
      any = any || pass == 0;
    }
  }
  if (!any) return true;  // nothing to walk on in this tile
  // Order matters: this filter can make low steps walkable again, while the next two clear ledges
  // and spots without headroom. Run last, it could restore spans they had rejected.
  rcFilterLowHangingWalkableObstacles(ctx, walkableClimb, *hf);
  rcFilterLedgeSpans(ctx, walkableHeight, walkableClimb, *hf);
  rcFilterWalkableLowHeightSpans(ctx, walkableHeight, *hf);

  std::unique_ptr<rcCompactHeightfield, Freer> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(ctx, walkableHeight, walkableClimb, *hf, *chf)) {
    error = "out of memory for a navigation tile";
    return false;
  }
  // The compact field holds all that the later steps need, so the larger one is released early.
  hf.reset();
  // Shrinks the floor by the agent radius, so paths can treat the agent as a point.
  if (!rcErodeWalkableArea(ctx, walkableRadius, *chf)) {
    error = "a navigation tile could not be eroded";
    return false;
  }
  std::unique_ptr<rcHeightfieldLayerSet, Freer> layers(rcAllocHeightfieldLayerSet());
  // Splits floors lying above one another into separate layers, as a layer holds one height per
  // cell, and crops the border off again.
  if (!layers || !rcBuildHeightfieldLayers(ctx, *chf, border, walkableHeight, *layers)) {
    error = "the layers of a navigation tile could not be built";
    return false;
  }
  for (int i = 0; i < std::min(layers->nlayers, kLayersPerTile); ++i) {
    const rcHeightfieldLayer& layer = layers->layers[i];
    dtTileCacheLayerHeader header{};
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    // The cache's second grid axis is world z, here and in the height, miny and maxy fields below.
    header.ty = tz;
    header.tlayer = i;
    dtVcopy(header.bmin, layer.bmin);
    dtVcopy(header.bmax, layer.bmax);
    // The header stores these extents as bytes, which fit a tile side of up to 255 cells.
    header.width = static_cast<unsigned char>(layer.width);
    header.height = static_cast<unsigned char>(layer.height);
    header.minx = static_cast<unsigned char>(layer.minx);
    header.maxx = static_cast<unsigned char>(layer.maxx);
    header.miny = static_cast<unsigned char>(layer.miny);
    header.maxy = static_cast<unsigned char>(layer.maxy);
    header.hmin = static_cast<unsigned short>(layer.hmin);
    header.hmax = static_cast<unsigned short>(layer.hmax);
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (dtStatusFailed(dtBuildTileCacheLayer(&parts_->compressor, &header, layer.heights, layer.areas, layer.cons,
                                             &data, &dataSize))) {
      error = "a navigation tile layer could not be stored";
      return false;
    }
    // On success the flag hands the buffer to the cache, which frees it; on failure it still
    // belongs to this function.
    if (dtStatusFailed(tileCache_->addTile(data, dataSize, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
      dtFree(data);
      error = "the tile cache is full";
      return false;
    }
  }
  return true;
}

int NavTileMesh::polygonCount() const {
  if (!navMesh_) return 0;
  int count = 0;
  // The const pointer selects Detour's public getTile; the non-const overload is private.
  const dtNavMesh* nav = navMesh_;
  for (int i = 0; i < nav->getMaxTiles(); ++i) {
    const dtMeshTile* tile = nav->getTile(i);
    // Unused tile slots have no header and add nothing.
    if (tile && tile->header) count += tile->header->polyCount;
  }
  return count;
}

}  // namespace engine::nav_detail
