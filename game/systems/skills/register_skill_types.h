// Every skill type that content files may name.
#pragma once

namespace eng {
class TypeRegistry;
}

void RegisterSkillTypes(eng::TypeRegistry& types);
