// The on-screen control types that content files may name.
#pragma once

namespace eng {
class TypeRegistry;
}

void RegisterControlsTypes(eng::TypeRegistry& types);
