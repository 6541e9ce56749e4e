/*
 * Turns each pulse into a debug line, which a higher minimum log level drops.
 */
#include "platform/LogHaptics.h"

#include "platform/Log.h"

namespace sk::platform {

void LogHaptics::LightImpact() { Log::Debug("haptics: light impact"); }
void LogHaptics::Success() { Log::Debug("haptics: success"); }
void LogHaptics::Failure() { Log::Debug("haptics: failure"); }

} // namespace sk::platform
