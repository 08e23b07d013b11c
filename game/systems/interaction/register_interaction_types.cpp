#include "interaction/register_interaction_types.h"

#include "interaction/interractable.h"
#include "reflect/reflect.h"

void RegisterInteractionTypes(eng::TypeRegistry& types) {
    types.Register<Interractable>();
}
