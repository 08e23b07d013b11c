/*
 * Registers the character motor component in the type registry it is given.
 */
#include "motor/character_motor.h"
#include "reflect/reflect.h"

namespace eng {

void RegisterMotorTypes(TypeRegistry& types) {
    types.Register<CharacterMotor>();
}

}  // namespace eng
