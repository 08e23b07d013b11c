// Registers the flow's screens and the tutorial so that content files can name them.
#pragma once

namespace eng {
class TypeRegistry;
}

void RegisterFlowScreenTypes(eng::TypeRegistry& types);
