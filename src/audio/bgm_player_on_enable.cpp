/*
 * Asks the music service to play its track at each activation, if the service exists.
 */
#include "audio/bgm_player_on_enable.h"

#include "audio/bgm_service.h"

namespace vellomar {

void BGMPlayerOnEnable::OnEnable() {
  if (BGMService* service = ServiceProvider::GetService<BGMService>()) service->Play(AudioName);
}

}  // namespace vellomar
