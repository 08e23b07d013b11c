// Registers the ui types (the map-completed screen) so that content files can name them.
#pragma once

namespace eng {
class TypeRegistry;
}

void RegisterUiGameTypes(eng::TypeRegistry& types);
