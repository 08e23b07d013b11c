// Registers the map activities' types (races and escorts) so that content files can name them.
#pragma once

namespace eng {
class TypeRegistry;
}

void RegisterEventsTypes(eng::TypeRegistry& types);
