#pragma once
// Screen fader package: covers and uncovers the whole screen over a duration.
//
// Sections: the interface a real fader package implements (ScreenFader) -
// finding or creating one (FaderKindOf, FindFaderOfKind, CreateFader) - the
// stand-in kind (ColorScreenFader).
//
// Rules every kind keeps:
// - FadeIn covers the screen (cover fraction toward 1), FadeOut uncovers it
//   (toward 0), each over a duration in seconds of scaled game time.
// - Requests are carried out in the order they were made: a request made while
//   another runs starts when that one ends. A duration of 0 or less completes
//   at the next frame.
// - A fader's "kind" is its component type: one kind is found by that type.

#include <deque>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace wm {

class Template;

/// A full-screen fader. Derive a kind from it; the game only calls these operations.
class ScreenFader : public Behaviour {
  WM_COMPONENT(ScreenFader, Behaviour)

  /// Queues a fade that covers the screen over `duration` seconds.
  virtual void FadeIn(float duration) = 0;
  /// Queues a fade that uncovers the screen over `duration` seconds.
  virtual void FadeOut(float duration) = 0;
  /// How much of the screen is covered now, 0 (clear) .. 1 (covered).
  virtual float coverFraction() const = 0;
  /// True while a fade runs or waits its turn.
  virtual bool isFading() const = 0;
};

/// The kind of fader a template holds: the type of its first ScreenFader
/// component, in object order; null when it holds none or is not loaded.
const TypeInfoBase* FaderKindOf(const Template& faderTemplate);

/// The first fader of exactly that kind on an active object of the loaded scenes; null when none.
ScreenFader* FindFaderOfKind(const TypeInfoBase& kind);

/// A new copy of the template as a scene root; its first fader, or null (with an
/// error line) when the template holds none.
ScreenFader* CreateFader(const Template& faderTemplate);

/// The stand-in kind: a plain coloured overlay, faded linearly.
class ColorScreenFader : public ScreenFader {
  WM_COMPONENT(ColorScreenFader, ScreenFader)

  /// Overlay colour (default opaque black).
  Color color = Color::black();
  /// Cover fraction when the fader starts, 0..1 (default 1: a level opens covered).
  float initialCover = 1;

  void FadeIn(float duration) override;
  void FadeOut(float duration) override;
  float coverFraction() const override { return cover_; }
  bool isFading() const override { return !queue_.empty(); }

  void Awake() override { cover_ = Clamp01(initialCover); }
  void Update() override;

  static void Reflect(TypeInfo<ColorScreenFader>& t);

 private:
  struct Request {
    float goal = 0;      ///< 1 covers, 0 uncovers
    float duration = 0;  ///< seconds of game time
    float from = 0;      ///< cover when the request began
    float elapsed = 0;   ///< seconds run so far
    bool begun = false;
  };
  void Queue(float goal, float duration);

  float cover_ = 1;
  std::deque<Request> queue_;
};

}  // namespace wm
