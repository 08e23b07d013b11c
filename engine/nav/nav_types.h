// Registers the navigation components with a type registry (for content files).
#pragma once

namespace eng {

class TypeRegistry;

void RegisterNavTypes(TypeRegistry& types);

}  // namespace eng
