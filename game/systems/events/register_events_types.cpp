/*
 * Hands the component types of races, countdowns and escorts to the type registry in one call.
 */
#include "events/register_events_types.h"

#include "events/escort_event.h"
#include "events/escort_payload.h"
#include "events/escort_spline_visual.h"
#include "events/payload_detector.h"
#include "events/race_challenge.h"
#include "events/race_challenger.h"
#include "events/race_point.h"
#include "events/timer.h"
#include "events/ui_race_challenger_proposal.h"
#include "events/ui_timer.h"
#include "reflect/reflect.h"

// A new component type needs its header included above and a line here before content files can
// name it.
void RegisterEventsTypes(eng::TypeRegistry& types) {
    types.Register<Timer>();
    types.Register<UITimer>();
    types.Register<RaceChallenge>();
    types.Register<RacePoint>();
    types.Register<RaceChallenger>();
    types.Register<UIRaceChallengerProposal>();
    types.Register<EscortEvent>();
    types.Register<EscortPayload>();
    types.Register<EscortSplineVisual>();
    types.Register<PayloadDetector>();
}
