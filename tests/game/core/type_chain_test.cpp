// Every type the game registers: the reflected type chain of an instance says
// "is a" exactly where the language's cast does, for every type on any chain.
// Components are looked up by that chain, so a type that names the wrong base
// would hide from the lookups.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "reflect/reflect.h"
#include "register_game_types.h"

TEST(TypeChain, AgreesWithTheCastForEveryGameType) {
    eng::TypeRegistry registry;
    RegisterGameTypes(registry);
    std::vector<const eng::TypeInfo*> creatable;
    std::set<const eng::TypeInfo*> onChains;
    registry.ForEach([&](const eng::TypeInfo& t) {
        if (t.create) creatable.push_back(&t);
        for (const eng::TypeInfo* c = &t; c; c = c->base) onChains.insert(c);
    });
    ASSERT_FALSE(creatable.empty());
    for (const eng::TypeInfo* made : creatable) {
        auto instance = made->create();
        ASSERT_TRUE(instance) << made->name;
        EXPECT_EQ(&instance->type(), made) << made->name << " reports another type";
        for (const eng::TypeInfo* other : onChains) {
            if (!other->isInstance) continue;
            EXPECT_EQ(instance->type().IsA(*other), other->isInstance(*instance))
                << made->name << " as " << other->name;
        }
    }
}
