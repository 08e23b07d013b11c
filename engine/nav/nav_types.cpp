/*
 * Adds the surface and the agent component to the registry it is given.
 */
#include "nav/nav_types.h"

#include "nav/nav_mesh_agent.h"
#include "nav/nav_mesh_surface.h"
#include "reflect/reflect.h"

namespace eng {

void RegisterNavTypes(TypeRegistry& types) {
    types.Register<NavMeshSurface>();
    types.Register<NavMeshAgent>();
}

}  // namespace eng
