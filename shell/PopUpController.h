// The host of the one modal pop-up of a scene: a dimmed full-screen overlay,
// a frame with a coloured head, a title, an optional close button and an
// optional dark band at the bottom, and the content inside the frame. The
// content is built from the template "Prefabs/PopUp/<type name>" and hears
// the overlay and close taps through IPopUpEvents. Every closing is announced
// through eventOnPopUpClosed, so listeners never poll for it.
//
// It lives on the scene object tagged "PopUp"; PopUpController::create
// builds that object with the overlay and the frame under a canvas layer.
#pragma once

#include <string>
#include <string_view>

#include "art/PopUpArt.h"
#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class IPopUpEvents;

class PopUpController : public engine::Behaviour {
 public:
  // Sprite names of the host's pictures.
  static constexpr const char* SPRITE_FRAME = popupart::FRAME;
  static constexpr const char* SPRITE_HEAD = popupart::HEAD;
  static constexpr const char* SPRITE_BOTTOM_HIGHLIGHT = popupart::BOTTOM_HIGHLIGHT;
  static constexpr const char* SPRITE_CLOSE = popupart::CLOSE;
  static constexpr const char* SPRITE_CLOSE_CROSS = popupart::CLOSE_CROSS;
  // Height of the coloured head and of the dark band, in reference units.
  static constexpr float HEAD_HEIGHT = 110.0f;
  static constexpr float BOTTOM_HIGHLIGHT_HEIGHT = 150.0f;

  // Scene references (set by create(), or by a scene builder of its own).
  engine::Handle<engine::GameObject> overlay;     // its tap: onOverlayClicked
  engine::Handle<engine::GameObject> main;        // the frame; its size is the pop-up size
  // Parent of the content: the frame below the head. A template lays its
  // content out in this rectangle (its root stretched over it, usually).
  engine::Handle<engine::GameObject> content;
  engine::Handle<engine::Image> background;
  engine::Handle<engine::Image> backgroundBottomDarkHighlight;
  engine::Handle<engine::Text> headText;
  engine::Handle<engine::Image> headImage;
  engine::Handle<engine::GameObject> close;       // the close button; its tap: onCloseButtonClicked
  engine::Handle<engine::Image> closeImage;

  // Raised at every closing, also when showPopUp replaces an open pop-up.
  static engine::Event<>& eventOnPopUpClosed();

  // Builds the host under `parent` (a canvas layer stretched over the
  // screen): an object tagged "PopUp" with the overlay and the frame, both
  // hidden. The host's own buttons are wired to it.
  static PopUpController* create(engine::GameObject& parent);
  // The host of the current scene (tag "PopUp"), or nullptr.
  static PopUpController* find();

  void awake() override;

  // Closes an open pop-up first (raising the closed event), shows overlay and
  // frame, builds the content from "Prefabs/PopUp/" + name under `content`
  // and returns its root; nullptr (with a log line, the host left closed)
  // when there is no such template.
  engine::GameObject* showPopUp(const std::string& name);
  // showPopUp and the content's component of type T (nullptr when missing).
  template <typename T>
  T* showPopUp(const std::string& name) {
    engine::GameObject* root = showPopUp(name);
    return root ? root->getComponentInChildren<T>(true) : nullptr;
  }

  // Frame size max(width, POPUP_MIN_WIDTH) by max(height, POPUP_MIN_HEIGHT),
  // title, the three colours and the two flags. The title is rich text: a
  // content that shows player or server text in it escapes that part.
  void setupPopUp(float width, float height, const std::string& title, engine::Color backgroundColor,
                  engine::Color headColor, engine::Color closeColor, bool showBackgroundBottomDarkHighlight,
                  bool showCloseButton);
  // Exactly width by height, for contents smaller than the minimum; called
  // after setupPopUp.
  void setupSizeLowerThanMinimum(float width, float height);
  void setTitle(const std::string& title);

  // Case-sensitive comparison with the open pop-up's type name.
  bool isPopUpTypeOpen(std::string_view name) const;
  // Hides overlay and frame, destroys the content and raises the closed
  // event, also when nothing was open.
  void closePopUp();

  // The overlay's tap: the content decides (close or nothing).
  void onOverlayClicked();
  // The close button's tap: the content hears it, then the pop-up closes.
  void onCloseButtonClicked();

  const std::string& currentPopUpName() const { return currentPopUpName_; }
  // The open content's root, or nullptr.
  engine::GameObject* currentPopUp() const { return currentPopUp_.get(); }
  // The frame's size in reference units.
  engine::Vec2 popUpSize() const;

 private:
  IPopUpEvents* currentEvents() const;

  std::string currentPopUpName_;
  engine::Handle<engine::GameObject> currentPopUp_;
};

}  // namespace game
