// Registers the ui types (sliders, the level-complete banner, the tutorial's
// finger) so that content files can name them.
#pragma once

namespace eng {
class TypeRegistry;
}

void RegisterUiGameTypes(eng::TypeRegistry& types);
