/*
 * Declares the call that registers the workshops' types; a forward declaration of the registry is
 * enough for it.
 */
#pragma once

namespace eng {
class TypeRegistry;
}

void RegisterWorkshopsTypes(eng::TypeRegistry& types);
