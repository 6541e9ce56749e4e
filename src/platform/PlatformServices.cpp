/*
 * Runs the per-frame upkeep of the services.
 */
#include "platform/PlatformServices.h"

#include "platform/IClock.h"
#include "platform/IDeviceMute.h"
#include "platform/INotifications.h"
#include "platform/IPreferenceStore.h"
#include "platform/IReview.h"
#include "platform/ISaveFile.h"

namespace sk::platform {

void PlatformServices::EndFrame() const {
    notifications->Poll(clock->Now());
    review->Poll();
    deviceMute->Poll();
    // Flushing follows the polls, so preferences or saves changed by a callback during them are
    // written in the same frame.
    notifications->Flush();
    preferences->Flush();
    saveFile->Flush();
}

} // namespace sk::platform
