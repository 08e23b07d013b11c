// The Recast pipeline, one tile at a time: voxelise the shapes touching the
// tile (plus a border so that neighbours agree on their shared edge), keep the
// spans an agent can stand on, shrink them by the agent's radius, split them
// into regions (by layers: quick, and suited to tiles), trace and simplify
// their outlines, and make Detour tile data.
#include "nav/nav_mesh_builder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>
#include <utility>

namespace eng {

// Frees the mesh together with each tile buffer it was given under DT_TILE_FREE_DATA.
void DetourMeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

namespace {

constexpr unsigned short kWalkFlag = 1;
// Tile and polygon indices share 22 bits of a polygon reference; keep at
// least 1024 polygons per tile.
constexpr int kMaxTileBits = 12;
// With 32-bit references Detour needs at least 10 bits left for the salt, or the mesh's init
// fails; that leaves 22 for tile and polygon numbers.
constexpr int kRefBits = 22;

// Recast has a separate free function per type, so one overload each lets a single deleter serve
// every RcPtr.
struct RcFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, RcFree>;

// Keeps the first error Recast reports.
class BuildContext : public rcContext {
  public:
    // Logging has to be on for doLog to be called; the timers are of no use here.
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string error;

  protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        // The message comes with its length, so it is copied by length. Later errors are dropped.
        if (category == RC_LOG_ERROR && error.empty()) error.assign(msg, static_cast<size_t>(len));
    }
};

// Detour tile data, freed unless handed to the mesh.
struct TileData {
    // Allocated by Detour, so it must be released with dtFree and not with delete.
    unsigned char* data = nullptr;
    int size = 0;
    int polygons = 0;
    std::string error;
    TileData() = default;
    TileData(TileData&& o) noexcept
        : data(std::exchange(o.data, nullptr)),
          size(o.size),
          polygons(o.polygons),
          error(std::move(o.error)) {}
    TileData& operator=(TileData&& o) noexcept {
        // The old buffer moves into the source object, whose destructor frees it, so assignment
        // neither leaks nor frees twice.
        std::swap(data, o.data);
        size = o.size;
        polygons = o.polygons;
        error = std::move(o.error);
        return *this;
    }
    ~TileData() { dtFree(data); }
};

// Smallest number of bits whose power of two is at least v: 1 gives 0, 5 gives 3, 4096 gives 12.
int Log2Ceil(unsigned v) {
    int bits = 0;
    while ((1u << bits) < v) ++bits;
    return bits;
}

// Everything the tiles share.
struct Job {
    rcConfig base{};
    // Three floats per vertex, in the geometry's order, so triangle indices can be used on it
    // unchanged.
    std::vector<float> verts;
    std::vector<unsigned char> areas;             // per triangle
    std::vector<std::vector<int>> tileTriangles;  // per tile: triangle numbers
    std::vector<std::vector<int>> tilePrisms;     // per tile: prism numbers
    // Borrowed from the geometry handed to Build, which must stay alive and unchanged until the
    // workers are joined.
    const std::vector<int>* triangles = nullptr;
    const std::vector<NavPrism>* prisms = nullptr;
    float bmin[3]{}, bmax[3]{};
    // Both stay 0 for empty geometry, which makes the tile count 0 and leaves the workers nothing
    // to do.
    int tilesX = 0, tilesZ = 0;
    float tileWorld = 0;
    NavBuildSettings settings;
};

// Gives "regions failed" when Recast logged nothing, and "regions: " followed by its message when
// it did.
std::string Fail(BuildContext& ctx, const char* step) {
    return std::string(step) + (ctx.error.empty() ? " failed" : ": " + ctx.error);
}

// Whether the cell square around `center` reaches into the band lo..hi of
// positions along `n` (a little overlap is needed, so that a box ending on a
// cell edge leaves the next cell alone).
bool Overlaps(const glm::vec2& center, const glm::vec2& n, float lo, float hi, float cs) {
    // r is half the square's extent along n: for n = (1, 0) and cs 0.3 it is 0.15. Because c, r,
    // eps and the band all grow with the length of n, n need not be a unit vector. A zero n gives
    // no overlap, so a prism with a zero-length edge fills no cells.
    const float c = glm::dot(center, n), r = (std::abs(n.x) + std::abs(n.y)) * cs * 0.5f;
    const float eps = 1e-4f * cs * glm::length(n);
    return c + r > lo + eps && c - r < hi - eps;
}

// A solid column in every cell the prism's footprint overlaps.
bool RasterizePrism(const NavPrism& p, rcHeightfield& hf, int flagMergeThr, rcContext& ctx) {
    // Heights are measured from the floor of the field, where voxel 0 starts.
    const float cs = hf.cs, by = hf.bmax[1] - hf.bmin[1];
    float lo = p.bottom - hf.bmin[1], hi = p.top - hf.bmin[1];
    // Wholly above or below the field: nothing to add, which is not a failure.
    if (hi < 0 || lo > by) return true;
    lo = std::max(lo, 0.f);
    hi = std::min(hi, by);
    // With ch 0.2, a prism from 0.5 to 1.1 above the floor fills from voxel 2 up to 6: floor(2.5)
    // is 2, and floor(5.5) + 1 is 6. A flat one at 0.5 still gets one voxel, 2 to 3.
    const int smin = std::clamp(static_cast<int>(std::floor(lo / hf.ch)), 0, RC_SPAN_MAX_HEIGHT);
    // The top as triangles would give it: the voxel above the one holding the surface.
    const int smax =
        std::clamp(static_cast<int>(std::floor(hi / hf.ch)) + 1, smin + 1, RC_SPAN_MAX_HEIGHT);
    const glm::vec2 corners[4] = {p.origin, p.origin + p.u, p.origin + p.u + p.v, p.origin + p.v};
    glm::vec2 mn = corners[0], mx = corners[0];
    for (const glm::vec2& c : corners) mn = glm::min(mn, c), mx = glm::max(mx, c);
    // The y of these 2D vectors is the world's z.
    const glm::vec2 org(hf.bmin[0], hf.bmin[2]);
    const int x0 = std::max(0, static_cast<int>(std::floor((mn.x - org.x) / cs)));
    // Rounding up and taking one off makes the far edge exclusive. With cs 0.5, an edge at 2.0
    // ends in cell 3, one at 2.2 in cell 4.
    const int x1 = std::min(hf.width - 1, static_cast<int>(std::ceil((mx.x - org.x) / cs)) - 1);
    const int z0 = std::max(0, static_cast<int>(std::floor((mn.y - org.y) / cs)));
    const int z1 = std::min(hf.height - 1, static_cast<int>(std::ceil((mx.y - org.y) / cs)) - 1);
    // Across the two edge normals; the box around the corners did x and z.
    const glm::vec2 nu(-p.u.y, p.u.x), nv(-p.v.y, p.v.x);
    // nu is perpendicular to u, so both ends of the u edge project to the same value and the
    // opposite edge, shifted by v, gives the other limit. Which limit is larger depends on the
    // turn from u to v, hence the min and max below.
    const float u0 = glm::dot(p.origin, nu), u1 = glm::dot(p.origin + p.v, nu);
    const float v0 = glm::dot(p.origin, nv), v1 = glm::dot(p.origin + p.u, nv);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            const glm::vec2 center =
                org + glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(z) + 0.5f) * cs;
            if (!Overlaps(center, nu, std::min(u0, u1), std::max(u0, u1), cs) ||
                !Overlaps(center, nv, std::min(v0, v1), std::max(v0, v1), cs))
                continue;
            // The top of a prism is level, so it is walkable whatever the slope limit. Recast
            // refuses a span only when it runs out of memory.
            if (!rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(smin),
                           static_cast<unsigned short>(smax), RC_WALKABLE_AREA, flagMergeThr))
                return false;
        }
    return true;
}

// Runs on a worker thread: it reads the shared job and writes only its own result and ctx. A
// result with neither data nor error is a tile without walkable ground; the caller skips it.
TileData BuildTile(const Job& job, int tx, int tz, BuildContext& ctx) {
    TileData out;
    // Tiles are numbered row by row along x, the same numbering that the buckets and the worker
    // loop in Build use.
    const size_t tile = static_cast<size_t>(tz * job.tilesX + tx);
    const std::vector<int>& tris = job.tileTriangles[tile];
    const std::vector<int>& prisms = job.tilePrisms[tile];
    if (tris.empty() && prisms.empty()) return out;
    rcConfig cfg = job.base;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    // The box is the tile widened by the border on each side, which has to match the cell counts
    // in cfg.width and cfg.height. With cells of 0.3, 64 per tile and a border of 5, tile 1 covers
    // 17.7 to 39.9 from the map's edge: 74 cells.
    cfg.bmin[0] = job.bmin[0] + static_cast<float>(tx) * job.tileWorld - border;
    // Every tile takes the full height of the map, so voxel layers line up across tile borders.
    cfg.bmin[1] = job.bmin[1];
    cfg.bmin[2] = job.bmin[2] + static_cast<float>(tz) * job.tileWorld - border;
    cfg.bmax[0] = job.bmin[0] + static_cast<float>(tx + 1) * job.tileWorld + border;
    cfg.bmax[1] = job.bmax[1];
    cfg.bmax[2] = job.bmin[2] + static_cast<float>(tz + 1) * job.tileWorld + border;

    std::vector<int> indices;
    std::vector<unsigned char> areas;
    indices.reserve(tris.size() * 3);
    areas.reserve(tris.size());
    // Only the index triples are gathered. They go on pointing into the shared vertex array, and
    // areas runs parallel to them.
    for (int t : tris) {
        const int* tri = job.triangles->data() + static_cast<size_t>(t) * 3;
        indices.insert(indices.end(), tri, tri + 3);
        areas.push_back(job.areas[static_cast<size_t>(t)]);
    }

    RcPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch)) {
        out.error = Fail(ctx, "heightfield");
        return out;
    }
    // The climb doubles as the merge threshold: when spans overlap and their tops differ by no
    // more than it, the merged span keeps the walkable mark. A tile with prisms alone passes zero
    // triangles here.
    if (!rcRasterizeTriangles(&ctx, job.verts.data(), static_cast<int>(job.verts.size() / 3),
                              indices.data(), areas.data(), static_cast<int>(areas.size()), *solid,
                              cfg.walkableClimb)) {
        out.error = Fail(ctx, "rasterise");
        return out;
    }
    for (int p : prisms)
        if (!RasterizePrism((*job.prisms)[static_cast<size_t>(p)], *solid, cfg.walkableClimb,
                            ctx)) {
            out.error = Fail(ctx, "rasterise");
            return out;
        }
    // The order matters: this filter can make spans walkable, such as the top of a kerb, while the
    // two after it only take the mark away from ledges and from places with too little headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        out.error = Fail(ctx, "compact heightfield");
        return out;
    }
    // The compact field holds all that the later steps read, so the larger one is released early
    // to keep memory down with several workers running.
    solid.reset();
    // Eroding first means that regions form only where the agent's centre fits. The border cells
    // get regions of their own kind, which the contour step leaves out, so the polygons end at the
    // tile's edge.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) ||
        !rcBuildLayerRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea)) {
        out.error = Fail(ctx, "regions");
        return out;
    }
    RcPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        out.error = Fail(ctx, "contours");
        return out;
    }
    // Nothing walkable was left, which counts as an empty tile and not as an error.
    if (contours->nconts == 0) return out;
    RcPtr<rcPolyMesh> poly(rcAllocPolyMesh());
    if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly)) {
        out.error = Fail(ctx, "polygon mesh");
        return out;
    }
    RcPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail)) {
        out.error = Fail(ctx, "detail mesh");
        return out;
    }
    // A span's top is the ground rounded up to the next voxel (a whole voxel
    // up when the ground lies on a voxel boundary), and Recast lifts the
    // detail surface one voxel more. Lower both so that the mesh lies on
    // boundary-aligned ground and at most one voxel below any other.
    for (int i = 0; i < detail->nverts; ++i) detail->verts[i * 3 + 1] -= 2 * cfg.ch;
    if (poly->npolys == 0) return out;
    // Polygons store vertex numbers in 16 bits with 0xffff reserved, and Detour would refuse the
    // tile without saying why.
    if (poly->nverts >= 0xffff) {
        out.error = "a tile has too many vertices (use a smaller tile size)";
        return out;
    }
    // Detour's default query filter passes over polygons whose flags are 0, so without this no
    // path could use the mesh.
    for (int i = 0; i < poly->npolys; ++i)
        poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params;
    // Zero also means no off-mesh connections and no user ids, which are not set below.
    std::memset(&params, 0, sizeof(params));
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour wants these three in world units, while the fields of the same name in cfg count
    // voxels.
    params.walkableHeight = job.settings.agentHeight;
    params.walkableRadius = job.settings.agentRadius;
    params.walkableClimb = job.settings.agentMaxClimb;
    params.tileX = tx;
    // Detour's second tile axis is the world's z.
    params.tileY = tz;
    params.tileLayer = 0;
    rcVcopy(params.bmin, poly->bmin);
    rcVcopy(params.bmax, poly->bmax);
    // Polygon heights are whole voxels above bmin and lack the extra lift of the detail surface,
    // so one voxel down is enough to match. A prism top 1.0 above the floor with ch 0.2 ends at
    // voxel 6, or 1.2, and comes back to 1.0; the detail surface goes from 1.4 to 1.0.
    params.bmin[1] -= cfg.ch;
    params.bmax[1] -= cfg.ch;
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    if (!dtCreateNavMeshData(&params, &out.data, &out.size)) {
        out.error = "tile data could not be made";
        return out;
    }
    out.polygons = poly->npolys;
    return out;
}

// Walkable or not from the slope alone; both faces count, as they do for physics.
unsigned char TriangleArea(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                           float cosSlope) {
    // Comparing against cosSlope * len avoids dividing by the length, and a triangle without area
    // is never walkable. At a limit of 45 degrees (0.707), a slope of 30 gives 0.866 and passes,
    // one of 60 gives 0.5 and does not.
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    return len > 0 && std::abs(n.y) >= cosSlope * len ? RC_WALKABLE_AREA : RC_NULL_AREA;
}

bool Below(float v, float lo) {
    return !(v >= lo);
}  // NaN counts as out of range

}  // namespace

// Returns the first problem found. Each float is tested with Below before its upper limit, because
// a NaN would slip through the plain > comparison.
std::string NavMeshBuilder::Validate(const NavBuildSettings& s) {
    if (Below(s.cellSize, 0.05f) || s.cellSize > 10) return "cellSize must be within 0.05..10";
    if (Below(s.cellHeight, 0.01f) || s.cellHeight > 10)
        return "cellHeight must be within 0.01..10";
    if (Below(s.agentRadius, 0) || s.agentRadius > 100) return "agentRadius must be within 0..100";
    // At least one voxel of height keeps walkableHeight at 1 or more after the division in Build.
    if (Below(s.agentHeight, s.cellHeight) || s.agentHeight > 100)
        return "agentHeight must be at least cellHeight and at most 100";
    if (Below(s.agentMaxClimb, 0) || s.agentMaxClimb > 100)
        return "agentMaxClimb must be within 0..100";
    // 90 itself is refused: its cosine is about 0, which would let upright walls count as
    // walkable.
    if (Below(s.agentMaxSlope, 0) || s.agentMaxSlope >= 90)
        return "agentMaxSlope must be within 0..90 degrees";
    if (s.tileSize < 16 || s.tileSize > 1024) return "tileSize must be within 16..1024";
    if (Below(s.minRegionArea, 0) || s.minRegionArea > 10000)
        return "minRegionArea must be within 0..10000";
    if (s.threads < 0 || s.threads > 64) return "threads must be within 0..64";
    return {};
}

// Measures the map, picks the tile grid, hands each shape to the tiles it touches, builds the
// tiles on workers and adds them here on the calling thread. On failure it returns early with the
// mesh still null; a half-filled one is freed on the way out.
NavBuildResult NavMeshBuilder::Build(const NavGeometry& geometry,
                                     const NavBuildSettings& settings) {
    NavBuildResult result;
    result.error = Validate(settings);
    if (!result.error.empty()) return result;
    if (geometry.triangles.size() % 3 != 0) {
        result.error = "the triangle list is not a multiple of three";
        return result;
    }
    // Everything below, the workers included, indexes the vertices without checking again.
    for (int i : geometry.triangles)
        if (i < 0 || static_cast<size_t>(i) >= geometry.vertices.size()) {
            result.error = "a triangle index is out of range";
            return result;
        }

    Job job;
    job.settings = settings;
    job.triangles = &geometry.triangles;
    job.prisms = &geometry.prisms;
    const float cs = settings.cellSize, ch = settings.cellHeight;
    int tileSize = settings.tileSize;

    dtNavMeshParams params;
    std::memset(&params, 0, sizeof(params));
    const size_t triCount = geometry.triangleCount();
    job.verts.reserve(geometry.vertices.size() * 3);
    // All vertices are copied, used or not, so that the indices keep their meaning.
    for (const glm::vec3& v : geometry.vertices) job.verts.insert(job.verts.end(), {v.x, v.y, v.z});
    if (!geometry.empty()) {
        glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
        // Only vertices that a triangle uses count towards the bounds, so stray ones do not
        // enlarge the map.
        for (size_t t = 0; t < geometry.triangles.size(); ++t) {
            const glm::vec3& v = geometry.vertices[static_cast<size_t>(geometry.triangles[t])];
            lo = glm::min(lo, v), hi = glm::max(hi, v);
        }
        for (const NavPrism& p : geometry.prisms) {
            for (const glm::vec2& c :
                 {p.origin, p.origin + p.u, p.origin + p.v, p.origin + p.u + p.v}) {
                lo = glm::min(lo, glm::vec3(c.x, p.bottom, c.y));
                hi = glm::max(hi, glm::vec3(c.x, p.top, c.y));
            }
        }
        for (int a = 0; a < 3; ++a) {
            if (!std::isfinite(lo[a]) || !std::isfinite(hi[a])) {
                result.error = "the geometry has a coordinate that is not finite";
                return result;
            }
            job.bmin[a] = lo[a];
            job.bmax[a] = hi[a];
        }
        constexpr float kMaxCells = 1 << 20;  // along one side
        // Tested in floating point, before rcCalcGridSize turns the extents into ints.
        if ((hi.x - lo.x) / cs > kMaxCells || (hi.z - lo.z) / cs > kMaxCells) {
            result.error = "the map is too large for this cell size";
            return result;
        }
        int gw = 0, gh = 0;
        rcCalcGridSize(job.bmin, job.bmax, cs, &gw, &gh);
        // Bigger tiles rather than more tiles than a polygon reference can number.
        int tileBits = 0;
        // Doubles the tile edge until the count fits. For 8000 by 8000 cells, tiles of 64 give 125
        // * 125 = 15625, which needs 14 bits; tiles of 128 give 63 * 63 = 3969, which fits in 12.
        for (;;) {
            job.tilesX = std::max(1, (gw + tileSize - 1) / tileSize);
            job.tilesZ = std::max(1, (gh + tileSize - 1) / tileSize);
            tileBits = Log2Ceil(static_cast<unsigned>(job.tilesX * job.tilesZ));
            if (tileBits <= kMaxTileBits) break;
            if (tileSize >= 1024) {
                result.error = "the map is too large for this cell size";
                return result;
            }
            tileSize *= 2;
        }
        // Taken after the loop, which may have raised tileSize above the setting.
        job.tileWorld = static_cast<float>(tileSize) * cs;
        rcVcopy(params.orig, job.bmin);
        params.maxTiles = 1 << tileBits;
        // Whatever bits the tiles do not need go to polygons: 12 tile bits leave room for 1024 in
        // each tile.
        params.maxPolys = 1 << (kRefBits - tileBits);
    } else {
        // No geometry: the mesh is still set up, but no tile will be added.
        params.maxTiles = 1;
        params.maxPolys = 1 << kRefBits;
    }
    params.tileWidth = params.tileHeight = static_cast<float>(tileSize) * cs;

    rcConfig& cfg = job.base;
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = settings.agentMaxSlope;
    // Height and radius round up and the climb rounds down, so the voxel agent is not easier to
    // please than the real one. The default settings give 10 voxels of height, 2 of climb and 2
    // cells of radius.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cs));
    // Edges are split at 12 world units, counted in cells: 24 when cs is 0.5.
    cfg.maxEdgeLen = static_cast<int>(12.f / cs);
    cfg.maxSimplificationError = 1.3f;
    // From an area in world units to a number of cells: 2 with cells of 0.3 is 22.
    cfg.minRegionArea = static_cast<int>(settings.minRegionArea / (cs * cs));
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cs * 6;
    cfg.detailSampleMaxError = ch;
    cfg.tileSize = tileSize;
    // Erosion also eats inwards from the rim of the field. A border wider than the radius keeps
    // that loss outside the tile proper.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.height = tileSize + cfg.borderSize * 2;

    // Each triangle goes to every tile whose bordered box it overlaps.
    const float cosSlope = std::cos(glm::radians(settings.agentMaxSlope));
    job.areas.resize(triCount);
    job.tileTriangles.resize(static_cast<size_t>(job.tilesX * job.tilesZ));
    job.tilePrisms.resize(job.tileTriangles.size());
    const float border = static_cast<float>(cfg.borderSize) * cs;
    // Clamped because the border reaches past the map on the outer tiles, and because a point on
    // the far edge can fall just beyond the last tile.
    auto tileOf = [&](float v, float origin, int count) {
        const int t = static_cast<int>(std::floor((v - origin) / job.tileWorld));
        return std::clamp(t, 0, count - 1);
    };
    // A shape near an edge lands in several tiles. With tiles 19.2 wide and a border of 1.5, one
    // reaching x = 19 from the map's edge is widened to 20.5 and goes to tiles 0 and 1.
    auto bucket = [&](std::vector<std::vector<int>>& tiles, const glm::vec2& lo,
                      const glm::vec2& hi, int item) {
        const int x0 = tileOf(lo.x - border, job.bmin[0], job.tilesX);
        const int x1 = tileOf(hi.x + border, job.bmin[0], job.tilesX);
        const int z0 = tileOf(lo.y - border, job.bmin[2], job.tilesZ);
        const int z1 = tileOf(hi.y + border, job.bmin[2], job.tilesZ);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                tiles[static_cast<size_t>(z * job.tilesX + x)].push_back(item);
    };
    // Shapes are handed out in input order, so each tile rasterises them in the same order on
    // every run.
    for (size_t t = 0; t < triCount; ++t) {
        const int* tri = &geometry.triangles[t * 3];
        const glm::vec3& a = geometry.vertices[static_cast<size_t>(tri[0])];
        const glm::vec3& b = geometry.vertices[static_cast<size_t>(tri[1])];
        const glm::vec3& c = geometry.vertices[static_cast<size_t>(tri[2])];
        job.areas[t] = TriangleArea(a, b, c, cosSlope);
        const glm::vec3 lo = glm::min(a, glm::min(b, c)), hi = glm::max(a, glm::max(b, c));
        bucket(job.tileTriangles, {lo.x, lo.z}, {hi.x, hi.z}, static_cast<int>(t));
    }
    for (size_t i = 0; i < geometry.prisms.size(); ++i) {
        const NavPrism& p = geometry.prisms[i];
        const glm::vec2 c[4] = {p.origin, p.origin + p.u, p.origin + p.v, p.origin + p.u + p.v};
        bucket(job.tilePrisms, glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3])),
               glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3])), static_cast<int>(i));
    }

    const int tileCount = job.tilesX * job.tilesZ;
    std::vector<TileData> tiles(static_cast<size_t>(tileCount));
    // hardware_concurrency may return 0 when it cannot tell; the clamp turns that into one thread.
    int threads = settings.threads > 0
                      ? settings.threads
                      : std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
    // Zero tiles give zero threads, and work() then returns at once on the calling thread.
    threads = std::min(threads, tileCount);
#ifdef __EMSCRIPTEN__
    threads = 1;  // the browser build has no threads
#endif
    // Each worker takes the next free number, so slow tiles do not hold up the rest. A number goes
    // to one worker only and tiles is not resized, so every slot has a single writer.
    std::atomic<int> next{0};
    auto work = [&] {
        // One per worker, since it stores error text without a lock.
        BuildContext ctx;
        for (int i = next++; i < tileCount; i = next++)
            tiles[static_cast<size_t>(i)] = BuildTile(job, i % job.tilesX, i / job.tilesX, ctx);
    };
    if (threads <= 1) {
        work();
    } else {
        std::vector<std::thread> pool;
        for (int i = 0; i < threads; ++i) pool.emplace_back(work);
        // The workers refer to job, next and tiles on this stack, and their results may be read
        // only after the join.
        for (std::thread& t : pool) t.join();
    }

    DetourMeshPtr mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        result.error = "the navigation mesh could not be set up";
        return result;
    }
    // Walking by tile number makes the order of adding, and which tile's failure is returned,
    // independent of thread timing.
    for (TileData& tile : tiles) {
        if (!tile.error.empty()) {
            result.error = tile.error;
            return result;
        }
        if (!tile.data) continue;
        // The limit shrinks as the map gets more tiles, so it can only be tested against the grid
        // chosen above.
        if (tile.polygons > params.maxPolys) {
            result.error = "a tile has too many polygons (use a smaller tile size)";
            return result;
        }
        // With DT_TILE_FREE_DATA the mesh takes the buffer only when this succeeds. On failure it
        // still belongs to tile, whose destructor frees it.
        if (dtStatusFailed(mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            result.error = "a tile could not be added";
            return result;
        }
        tile.data = nullptr;  // the mesh owns it now
        ++result.tiles;
        result.polygons += tile.polygons;
    }
    result.mesh = std::move(mesh);
    return result;
}

}  // namespace eng
