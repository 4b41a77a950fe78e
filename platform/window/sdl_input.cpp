/*
 * Translates SDL events into queued keys and touches, a mouse position and UI clicks. Every
 * pointer position passes through ToSurface, so SetSizes has to be called again whenever the
 * window or the surface changes size. Fingers are tracked from down to up in fingers_, which gives
 * each press an id of its own. Handle returns true for every keyboard, mouse and finger event it
 * recognises, even one it drops.
 */
#include "platform/window/sdl_input.h"

#include "platform/core/engine.h"
#include "platform/ui/ui_event_system.h"

namespace wm {

std::optional<KeyCode> KeyFromSdl(SDL_Keycode k) {
  // Works by offset, so KeyCode must keep its letters in one unbroken run, as SDL does: SDLK_c is
  // 2 past SDLK_a and becomes A + 2. The digits below rely on the same.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  switch (k) {
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    default: return std::nullopt;
  }
}

void SdlInput::SetSizes(int windowWidth, int windowHeight, int surfaceWidth, int surfaceHeight) {
  // At least 1, because ToSurface divides by both window sizes.
  windowW_ = windowWidth > 0 ? windowWidth : 1;
  windowH_ = windowHeight > 0 ? windowHeight : 1;
  surfaceW_ = surfaceWidth, surfaceH_ = surfaceHeight;
}

Vector2 SdlInput::ToSurface(float x, float y) const {
  // For a 1280 x 720 window on a 1920 x 1080 surface, the point (640, 180) becomes x = 640 * 1920
  // / 1280 = 960 and y = (720 - 180) * 1080 / 720 = 810.
  return {x * static_cast<float>(surfaceW_) / static_cast<float>(windowW_),
          (static_cast<float>(windowH_) - y) * static_cast<float>(surfaceH_) / static_cast<float>(windowH_)};
}

bool SdlInput::Handle(const SDL_Event& e, Engine& engine) {
  Input& input = engine.input;
  const bool mouseIsFinger = SDL_GetHintBoolean(SDL_HINT_MOUSE_TOUCH_EVENTS, SDL_FALSE);
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return true;
      if (auto k = KeyFromSdl(e.key.keysym.sym)) {
        if (e.type == SDL_KEYDOWN) input.QueueKeyDown(*k);
        else input.QueueKeyUp(*k);
      }
      return true;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || mouseIsFinger) return true;
      input.mousePosition = ToSurface(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || mouseIsFinger) return true;
      const Vector2 at = ToSurface(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      // Set before the button is checked, so even a middle click, which queues no key, updates the
      // position.
      input.mousePosition = at;
      const KeyCode k = e.button.button == SDL_BUTTON_LEFT ? KeyCode::Mouse0 : KeyCode::Mouse1;
      if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT) return true;
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        input.QueueKeyDown(k);
      } else {
        input.QueueKeyUp(k);
        if (k == KeyCode::Mouse0) engine.Service<UiEventSystem>().QueueClick(at);
      }
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const Vector2 at =
          ToSurface(e.tfinger.x * static_cast<float>(windowW_), e.tfinger.y * static_cast<float>(windowH_));
      const int64_t sdlId = static_cast<int64_t>(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) {
        // A second down for a finger already held is dropped, so one press keeps one id and one
        // Began.
        if (fingers_.contains(sdlId)) return true;
        fingers_[sdlId] = nextFinger_++;
        input.QueueTouch(fingers_[sdlId], TouchPhase::Began, at);
        return true;
      }
      auto it = fingers_.find(sdlId);
      // Moves and lifts of a finger whose press was not recorded here are ignored, so no touch
      // ends without having begun.
      if (it == fingers_.end()) return true;
      if (e.type == SDL_FINGERMOTION) {
        input.QueueTouch(it->second, TouchPhase::Moved, at);
      } else {
        input.QueueTouch(it->second, TouchPhase::Ended, at);
        engine.Service<UiEventSystem>().QueueClick(at);
        // Erased last, since the iterator supplies the id above. If SDL reuses its finger id, the
        // next press still gets a new number from nextFinger_.
        fingers_.erase(it);
      }
      return true;
    }
    default: return false;
  }
}

}  // namespace wm
