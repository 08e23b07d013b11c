/*
 * Registration must come before loading any content that names AutoplayBot.
 */
#include "autoplay/register_autoplay_types.h"

#include "autoplay/autoplay_bot.h"

void RegisterAutoplayTypes(eng::TypeRegistry& t) {
    t.Register<AutoplayBot>();
}
