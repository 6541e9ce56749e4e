/*
 * Shows or hides a tab's content object while the tab's own object stays as it is.
 */
#include "leaderboard/CustomizationPanelSubBase.h"

#include "engine/core/GameObject.h"

namespace sk {

void CustomizationPanelSubBase::Activate() {
    if (content) content->SetActive(true);
}

void CustomizationPanelSubBase::DeActivate() {
    if (content) content->SetActive(false);
}

} // namespace sk
