#pragma once

#include "audio/audio_name.h"
#include "platform/scene/component.h"
#include "platform/ui/event_handlers.h"

namespace vellomar {

class AudioService;

// Sounds of a button: when the UI selection moves to it, and when it is clicked or submitted.
class AudioButtonPlayer : public Cloneable<AudioButtonPlayer>,
                          public ISelectHandler,
                          public IPointerClickHandler,
                          public ISubmitHandler {
 public:
  AudioButtonPlayer() = default;
  AudioButtonPlayer(const AudioButtonPlayer& other)
      : Cloneable<AudioButtonPlayer>(other),
        AudioNameSelected(other.AudioNameSelected),
        AudioNameClicked(other.AudioNameClicked) {}

  AudioName AudioNameSelected;  // may be empty
  AudioName AudioNameClicked;   // may be empty

  void Awake() override;
  void OnSelect(const BaseEventData& eventData) override;
  void OnPointerClick(const PointerEventData& eventData) override;
  void OnSubmit(const BaseEventData& eventData) override;

 private:
  void PlayIfSet(const AudioName& name);
  bool ControlAcceptsPress() const;
  AudioService* _audioService = nullptr;
};

}  // namespace vellomar
