#pragma once
// DevOverlay: the level designer's live view of the running game, drawn with
// Dear ImGui on top of everything (F1 opens and closes it).
//
// Panels: the frame-time graph and the last frame's phase costs; the scene
// tree with active flags; an inspector of every reflected field of the
// selected object, edited live; the log and the last trace events; the
// current objective and countdown; pause and step-one-frame; and the errors
// of a hot reload that failed its check.
//
// Closed, it draws nothing, takes no event but F1, and leaves the engine as
// it is (the frame's phase clock is off): a player never sees it unless it
// is toggled, and the game plays the same with or without it.
//
// Rules: Init after the GL context is current (the table in gl_functions.h
// draws it; no other loader); destroy it before the context.

#include <SDL.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/frame_profile.h"
#include "platform/render/gl/gl_program.h"
#include "platform/ui/draw/textured_vertices.h"

struct ImGuiContext;
struct ImDrawData;

namespace wm {

class Engine;
class GameObject;

class DevOverlay {
 public:
  DevOverlay() = default;
  ~DevOverlay();
  DevOverlay(const DevOverlay&) = delete;
  DevOverlay& operator=(const DevOverlay&) = delete;

  /// Sets up ImGui for a window (its events) and the GL program; false with `error`.
  bool Init(Engine& engine, SDL_Window* window, GlDialect dialect, std::string& error);

  /// Takes an SDL event; true when it used it (F1 always; the mouse and keys while ImGui wants them).
  bool HandleEvent(const SDL_Event& event);
  /// Opens or closes it; closing turns the frame's phase clock off.
  void Toggle();
  bool open() const { return open_; }

  /// Whether the window loop should run the next frame (false while paused, once per Step).
  bool TakeFrame();
  bool paused() const { return paused_; }
  /// Holds (or releases) the frames, as the "pause" box does.
  void SetPaused(bool paused) { paused_ = paused; }
  /// Pauses and lets exactly one frame through, as "step one frame" does.
  void Step() { paused_ = true, stepOnce_ = true; }

  /// Draws it over the bound framebuffer when open; nothing when closed.
  void Draw(int width, int height);

  /// Optional: the current objective and countdown, one line each (the game supplies them).
  std::function<std::vector<std::string>()> status;
  /// Optional: the last trace events, oldest first.
  std::function<std::vector<std::string>()> traceTail;
  /// Optional: the errors of the last hot reload that failed (empty when none).
  std::function<const std::vector<std::string>&()> reloadErrors;

  /// The object the inspector shows (null: none).
  GameObject* selected() const;

 private:
  void Panels();
  void SceneTree(GameObject& go);
  void Inspector(GameObject& go);
  void RenderDrawData(ImDrawData* data, int width, int height);

  Engine* engine_ = nullptr;
  ImGuiContext* context_ = nullptr;
  SDL_Window* window_ = nullptr;
  bool open_ = false, paused_ = false, stepOnce_ = false, sdlBackend_ = false;
  FrameProfile profile_;
  std::deque<float> frameMs_;
  std::deque<std::string> log_;
  uint32_t selectedIndex_ = 0, selectedGeneration_ = 0;
  GlProgram program_;
  GLint projection_ = -1, sampler_ = -1;
  TexturedVertexArray arrays_;
  GLuint fontTexture_ = 0;
};

}  // namespace wm
