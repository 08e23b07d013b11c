// Registers the autoplay bot so that content files can name it.
#pragma once

namespace eng {
class TypeRegistry;
}

void RegisterAutoplayTypes(eng::TypeRegistry& types);
