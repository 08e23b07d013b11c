// Registers the services kit's component and asset types so that content
// files (content/KSManager.json, content/KSConfig.json) can name them.
#pragma once

namespace eng {
class TypeRegistry;
}

void RegisterServicesTypes(eng::TypeRegistry& types);
