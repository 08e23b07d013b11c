// The render component and asset types, registered by name for content files.
#pragma once

namespace eng {

class TypeRegistry;

void RegisterRenderTypes(TypeRegistry& types);

}  // namespace eng
