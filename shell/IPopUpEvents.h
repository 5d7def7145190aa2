// What the pop-up host tells the content of the open pop-up: a tap on the
// dimmed overlay and a tap on the frame's close button. The content decides
// what an overlay tap means; the host always closes after the close button.
#pragma once

namespace game {

class IPopUpEvents {
 public:
  virtual ~IPopUpEvents() = default;
  virtual void onOverlayClicked() = 0;
  virtual void onCloseButtonClicked() = 0;
};

}  // namespace game
