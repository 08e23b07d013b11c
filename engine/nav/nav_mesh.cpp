// The navigation service: holds the Detour mesh and one query object, and
// answers path, nearest-point and straight-walk queries against it.
#include "nav/nav_mesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cfloat>

#include "log/log.h"
#include "nav/nav_mesh_builder.h"
#include "scene/object.h"
#include "scene/world.h"

namespace eng {

// The header stores polygon references in its own 64-bit type to stay free of Detour includes.
// This guarantees that a Detour reference survives the trip there and back, whichever width Detour
// was built with.
static_assert(sizeof(dtPolyRef) <= sizeof(NavPolyRef));

namespace {

// Search nodes for one path query, and the longest path kept.
constexpr int kMaxNodes = 8192;
constexpr int kMaxPathPolys = 4096;

// Detour allocates the query through its own allocator, so it has to be released by the matching
// function and not by delete.
struct QueryFree {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

// Detour takes points as three consecutive floats, which is how glm::vec3 lays out x, y and z.
const float* F(const glm::vec3& v) {
    return &v.x;
}
float* F(glm::vec3& v) {
    return &v.x;
}

}  // namespace

// Member order matters: the query keeps a raw pointer to the mesh, and being declared later it is
// destroyed first. The filter stays at Detour's defaults and is shared by all the searches.
struct NavMesh::Impl {
    DetourMeshPtr mesh;
    std::unique_ptr<dtNavMeshQuery, QueryFree> query;
    dtQueryFilter filter;
};

NavMesh::NavMesh(Log* log) : log_(log) {}
// Defined here because the unique_ptr needs the complete Impl to destroy it, and the header only
// declares that type.
NavMesh::~NavMesh() = default;

NavMesh& NavMesh::Of(World& world) {
    if (auto* nav = world.Get<NavMesh>()) return *nav;
    return world.Add(std::make_shared<NavMesh>(&world.log()));
}

bool NavMesh::ready() const {
    return impl_ != nullptr;
}

// Raising the version tells holders of polygon references that these no longer mean anything. The
// settings and the last error are kept.
void NavMesh::Clear() {
    impl_.reset();
    tiles_ = polygons_ = 0;
    owner_ = nullptr;
    ++version_;
}

void NavMesh::Fail(const std::string& what) {
    error_ = what;
    if (log_) log_->Error("nav", "navigation mesh not built: " + what);
}

// Geometry is collected while the old mesh is still in place; the overload called at the end is
// what clears it. Without a log of its own, the service reports collection problems to the log of
// the root's world.
bool NavMesh::Build(const Object& root, const NavBuildSettings& settings) {
    NavGeometry geometry;
    Log& log = log_ ? *log_ : root.world().log();
    CollectNavGeometry(root, settings, geometry, log);
    return Build(geometry, settings);
}

bool NavMesh::Build(const NavGeometry& geometry, const NavBuildSettings& settings) {
    // Clearing first means that a failed build leaves no mesh, and that the version goes up once
    // per build whether or not it succeeds.
    Clear();
    error_.clear();
    NavBuildResult built = NavMeshBuilder::Build(geometry, settings);
    if (!built.mesh) {
        Fail(built.error);
        return false;
    }
    // The new state is put together locally and installed only once the query is initialised, so
    // ready() cannot report a half-built mesh.
    auto impl = std::make_unique<Impl>();
    impl->query.reset(dtAllocNavMeshQuery());
    if (!impl->query || dtStatusFailed(impl->query->init(built.mesh.get(), kMaxNodes))) {
        Fail("the path search could not be set up");
        return false;
    }
    // Moving the owner does not move the Detour mesh itself, so the pointer the query was
    // initialised with stays valid.
    impl->mesh = std::move(built.mesh);
    impl_ = std::move(impl);
    settings_ = settings;
    tiles_ = built.tiles;
    polygons_ = built.polygons;
    return true;
}

// These are half extents. A radius of 0.8 gives 1.6 across, while 0.3 is raised to the minimum of
// 1; a height of 2 with a climb of 0.4 gives 2 up and down.
glm::vec3 NavMesh::searchExtents() const {
    const float across = std::max(1.f, settings_.agentRadius * 2);
    return {across, std::max(settings_.agentHeight, settings_.agentMaxClimb * 2), across};
}

// Detour reports success with reference 0 when the box holds no polygon, so both outcomes are
// tested. A miss, or having no mesh, returns a location whose valid() is false.
NavLocation NavMesh::Locate(const glm::vec3& point, const glm::vec3& halfExtents) const {
    NavLocation loc;
    if (!impl_) return loc;
    dtPolyRef ref = 0;
    glm::vec3 nearest(0);
    if (dtStatusFailed(impl_->query->findNearestPoly(F(point), F(halfExtents), &impl_->filter, &ref,
                                                     F(nearest))) ||
        ref == 0)
        return loc;
    loc.poly = ref;
    loc.position = nearest;
    return loc;
}

// Misses need no check here: Locate then returns an invalid location, which the other overload
// refuses.
bool NavMesh::FindPath(const glm::vec3& from, const glm::vec3& to,
                       std::vector<glm::vec3>& corners) const {
    corners.clear();
    const glm::vec3 ext = searchExtents();
    return FindPath(Locate(from, ext), Locate(to, ext), corners);
}

// Works in two stages: findPath gives the chain of polygons from start to end, then
// findStraightPath pulls a line tight through that chain and yields the corners. `corners` stays
// empty on failure.
bool NavMesh::FindPath(const NavLocation& from, const NavLocation& to,
                       std::vector<glm::vec3>& corners) const {
    corners.clear();
    if (!impl_ || !from.valid() || !to.valid()) return false;
    const dtNavMeshQuery& q = *impl_->query;
    std::vector<dtPolyRef> polys(kMaxPathPolys);
    int count = 0;
    const dtStatus status = q.findPath(
        static_cast<dtPolyRef>(from.poly), static_cast<dtPolyRef>(to.poly), F(from.position),
        F(to.position), &impl_->filter, polys.data(), &count, kMaxPathPolys);
    // A partial path ends somewhere else: the end is not reachable.
    if (dtStatusFailed(status) || count == 0 || (status & DT_PARTIAL_RESULT) != 0 ||
        polys[static_cast<size_t>(count - 1)] != static_cast<dtPolyRef>(to.poly))
        return false;
    std::vector<float> straight(static_cast<size_t>(kMaxPathPolys) * 3);
    int cornerCount = 0;
    const dtStatus s2 =
        q.findStraightPath(F(from.position), F(to.position), polys.data(), count, straight.data(),
                           nullptr, nullptr, &cornerCount, kMaxPathPolys, 0);
    // A corner list cut short by the buffer would end before the destination, so it is refused
    // like a failure.
    if (dtStatusFailed(s2) || (s2 & DT_BUFFER_TOO_SMALL) != 0 || cornerCount == 0) return false;
    corners.reserve(static_cast<size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i)
        corners.emplace_back(straight[static_cast<size_t>(i) * 3],
                             straight[static_cast<size_t>(i) * 3 + 1],
                             straight[static_cast<size_t>(i) * 3 + 2]);
    return true;
}

bool NavMesh::SamplePosition(const glm::vec3& point, float maxDistance, glm::vec3* onMesh) const {
    if (!(maxDistance >= 0)) return false;
    // The search box reaches further than the radius at its corners, hence the distance test
    // below. With maxDistance 1, a point offset by 0.9 in both x and z is inside the box but about
    // 1.27 away.
    const NavLocation loc = Locate(point, glm::vec3(maxDistance));
    if (!loc.valid() || glm::distance(loc.position, point) > maxDistance) return false;
    if (onMesh) *onMesh = loc.position;
    return true;
}

bool NavMesh::Raycast(const glm::vec3& from, const glm::vec3& to, NavHit* hit) const {
    NavHit h;
    h.position = from;
    const NavLocation start = Locate(from, searchExtents());
    // This also covers having no mesh, since Locate then finds nothing, so impl_ is not
    // dereferenced below. The hit stays at `from` with distance 0.
    if (!start.valid()) {
        if (hit) *hit = h;
        return true;
    }
    float t = 0;
    glm::vec3 normal(0);
    std::vector<dtPolyRef> visited(kMaxPathPolys);
    int count = 0;
    const dtStatus status =
        impl_->query->raycast(static_cast<dtPolyRef>(start.poly), F(start.position), F(to),
                              &impl_->filter, &t, F(normal), visited.data(), &count, kMaxPathPolys);
    if (dtStatusFailed(status)) {
        h.position = start.position;
        if (hit) *hit = h;
        return true;
    }
    // Detour sets t to FLT_MAX when the ray reaches its end without meeting a boundary. `hit` is
    // not written in that case.
    if (t == FLT_MAX) return false;
    // t is the fraction of the way from the snapped start to `to`: over 10 m, 0.3 is a hit 3 m
    // along. The height on that line can be off the ground, so it is replaced by the surface
    // height of the last polygon crossed, if Detour can give one.
    h.position = start.position + (to - start.position) * t;
    if (count > 0)
        impl_->query->getPolyHeight(visited[static_cast<size_t>(count - 1)], F(h.position),
                                    &h.position.y);
    h.normal = normal;
    const glm::vec2 d(h.position.x - start.position.x, h.position.z - start.position.z);
    h.distance = glm::length(d);
    if (hit) *hit = h;
    return true;
}

// The last polygon visited is where the slide ends, and it becomes the new reference, so a caller
// can feed the result into the next move without searching again. Failure gives an invalid
// location.
NavLocation NavMesh::MoveAlongSurface(const NavLocation& from, const glm::vec3& target) const {
    NavLocation out;
    if (!impl_ || !from.valid()) return out;
    dtPolyRef visited[64];
    int count = 0;
    glm::vec3 result(0);
    if (dtStatusFailed(impl_->query->moveAlongSurface(static_cast<dtPolyRef>(from.poly),
                                                      F(from.position), F(target), &impl_->filter,
                                                      F(result), visited, &count, 64)) ||
        count == 0)
        return out;
    out.poly = visited[count - 1];
    out.position = result;
    // The slide keeps the start's height; stand on the surface where it ends.
    float y = result.y;
    // If the height lookup fails, the height from the slide is kept.
    if (dtStatusSucceed(impl_->query->getPolyHeight(visited[count - 1], F(result), &y)))
        out.position.y = y;
    return out;
}

}  // namespace eng
