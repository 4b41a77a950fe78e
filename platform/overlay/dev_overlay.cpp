/*
 * Draws a developer overlay with Dear ImGui over the game's picture: frame times, scene tree,
 * inspector and log. Init must succeed first; it makes the ImGui context, the shader program and
 * the font texture and starts collecting log lines. After that HandleEvent feeds input in, Draw
 * builds the panels and hands their triangles to RenderDrawData, and TakeFrame tells the caller
 * whether the game may advance. The tree and the inspector share one selected object id, and their
 * edits go straight into the live scene.
 */
#include "platform/overlay/dev_overlay.h"

#include <imgui.h>
#include <imgui_stdlib.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <cstddef>

#include "platform/core/engine.h"
#include "platform/scene/reflection.h"

namespace wm {

namespace {

// At 60 frames per second the graph holds the last four seconds.
constexpr size_t kFrameHistory = 240, kLogLines = 200;

constexpr const char* kVertex = R"(
uniform mat4 uProjection;
in vec2 aPosition;
in vec2 aUv;
in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// One reflected field as an editor; true when it changed.
bool FieldEditor(const FieldInfo& f, void* at) {
  const TypeDesc& t = *f.type;
  const char* label = f.name.c_str();
  switch (t.kind) {
    case FieldKind::Bool: return ImGui::Checkbox(label, static_cast<bool*>(at));
    case FieldKind::Int: return ImGui::InputInt(label, static_cast<int32_t*>(at));
    case FieldKind::Float: return ImGui::DragFloat(label, static_cast<float*>(at), 0.05f);
    case FieldKind::String: return ImGui::InputText(label, static_cast<std::string*>(at));
    case FieldKind::Vector2: return ImGui::DragFloat2(label, &static_cast<Vector2*>(at)->x, 0.05f);
    case FieldKind::Vector3: return ImGui::DragFloat3(label, &static_cast<Vector3*>(at)->x, 0.05f);
    case FieldKind::Color: return ImGui::ColorEdit4(label, &static_cast<Color*>(at)->r);
    // ImGui edits floats, so the bytes are converted both ways. Adding 0.5 rounds to the nearest
    // byte: 128 becomes 0.50196, then 128.5, and is cut back to 128. Without it a value could drop
    // by one on the way. The bytes are written only after an edit.
    case FieldKind::Color32: {
      auto* c = static_cast<Color32*>(at);
      float v[4] = {c->r / 255.0f, c->g / 255.0f, c->b / 255.0f, c->a / 255.0f};
      if (!ImGui::ColorEdit4(label, v)) return false;
      auto byte = [](float x) { return static_cast<uint8_t>(std::clamp(x, 0.0f, 1.0f) * 255 + 0.5f); };
      *c = {byte(v[0]), byte(v[1]), byte(v[2]), byte(v[3])};
      return true;
    }
    case FieldKind::Enum: {
      const int value = t.getEnum(at);
      // A value that matches no member shows as "?" and stays as it is until a member is picked.
      const EnumMember* now = t.FindMember(value);
      bool changed = false;
      if (ImGui::BeginCombo(label, now ? now->name : "?")) {
        for (const EnumMember& m : t.members)
          if (ImGui::Selectable(m.name, m.value == value)) t.setEnum(at, m.value), changed = true;
        ImGui::EndCombo();
      }
      return changed;
    }
    case FieldKind::Record:
      if (ImGui::TreeNode(label)) {
        // Nested fields are drawn by recursion, each at its own address inside the record; a field
        // that yields no address is left out.
        for (const FieldInfo& sub : t.fields)
          if (void* p = sub.address(at)) FieldEditor(sub, p);
        ImGui::TreePop();
      }
      return false;
    // Shown but not editable. A game object appears as its path, a component as path:type, and
    // another kind of object as "(asset)".
    case FieldKind::Reference: {
      Object* o = t.getRef(at);
      auto* go = dynamic_cast<GameObject*>(o);
      auto* c = dynamic_cast<Component*>(o);
      const std::string shown = !o   ? "(none)"
                                : go ? go->Path()
                                : c  ? c->gameObject().Path() + ":" + c->GetType().name
                                     : "(asset)";
      ImGui::LabelText(label, "%s", shown.c_str());
      return false;
    }
    default: ImGui::LabelText(label, "(%s)", t.name.c_str()); return false;
  }
}

}  // namespace

DevOverlay::~DevOverlay() {
  // Without a context Init never got as far as creating anything, so there is nothing to release.
  if (!context_) return;
  ImGui::SetCurrentContext(context_);
  // The SDL backend keeps its state in the ImGui context, so it shuts down before the context is
  // destroyed.
  if (sdlBackend_) ImGui_ImplSDL2_Shutdown();
  // The GL entry points are tested because they are function pointers, which are null when GL was
  // not loaded.
  if (gl.DeleteTextures && fontTexture_) gl.DeleteTextures(1, &fontTexture_);
  arrays_.Destroy();
  if (gl.DeleteProgram && program_.id) gl.DeleteProgram(program_.id);
  ImGui::DestroyContext(context_);
  // The engine must not keep a pointer to profile_ once this object is gone; a profile set by
  // someone else is left alone.
  if (engine_ && engine_->profile == &profile_) engine_->profile = nullptr;
}

bool DevOverlay::Init(Engine& engine, SDL_Window* window, GlDialect dialect, std::string& error) {
  engine_ = &engine;
  window_ = window;
  IMGUI_CHECKVERSION();  // the packaged library and these headers agree on every layout
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini in the working folder
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  // The SDL backend supplies input, timing and window data only; drawing is done by
  // RenderDrawData. Without a window the overlay runs without the backend.
  if (window) sdlBackend_ = ImGui_ImplSDL2_InitForOpenGL(window, SDL_GL_GetCurrentContext());
  // The attribute names stand in the same order as the vertex offsets passed to arrays_.Create
  // below: position, texture coordinate, colour.
  program_ = BuildProgram(dialect, kVertex, kFragment, {"aPosition", "aUv", "aColor"});
  if (!program_) {
    error = "overlay shaders: " + program_.error;
    return false;
  }
  projection_ = program_.Uniform("uProjection");
  sampler_ = program_.Uniform("uTexture");
  arrays_.Create(sizeof(ImDrawVert), offsetof(ImDrawVert, pos), offsetof(ImDrawVert, uv), offsetof(ImDrawVert, col));
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  // The pixels belong to ImGui's font atlas and are not freed here.
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  gl.GenTextures(1, &fontTexture_);
  gl.BindTexture(GL_TEXTURE_2D, fontTexture_);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  // The GL texture name travels through ImGui as an opaque id; RenderDrawData casts it back when
  // it binds the texture for a draw command.
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(fontTexture_)));
  // The log's tail is kept from the start, so opening the overlay shows what led up to now.
  engine.log.AddListener([this](const LogEntry& e) {
    log_.push_back(std::string(e.level == LogLevel::Error     ? "[error] "
                               : e.level == LogLevel::Warning ? "[warn] "
                                                              : "") +
                   e.text);
    if (log_.size() > kLogLines) log_.pop_front();
  });
  return true;
}

void DevOverlay::Toggle() {
  open_ = !open_;
  // Measure phases only while someone looks at them.
  engine_->profile = open_ ? &profile_ : nullptr;
  // Closing also ends a pause, since the checkbox that would lift it is no longer on screen.
  if (!open_) paused_ = false;
}

// True means the overlay has used the event and the game should not see it.
bool DevOverlay::HandleEvent(const SDL_Event& e) {
  // Handled before the open test, so that F1 can open the overlay as well as close it. Key repeats
  // are ignored, or holding the key would make it flicker.
  if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F1 && !e.key.repeat) {
    Toggle();
    return true;
  }
  if (!open_ || !context_) return false;
  ImGui::SetCurrentContext(context_);
  // ImGui gets every event while the overlay is open, even those passed on to the game, so that it
  // can track the pointer and decide what it wants to capture.
  if (sdlBackend_) ImGui_ImplSDL2_ProcessEvent(&e);
  const ImGuiIO& io = ImGui::GetIO();
  switch (e.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL: return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT: return io.WantCaptureKeyboard;
    default: return false;
  }
}

// Asking uses up a pending step: while paused with stepOnce_ set, the first call returns true and
// the next one false. Call it once per frame.
bool DevOverlay::TakeFrame() {
  if (!paused_) return true;
  if (!stepOnce_) return false;
  stepOnce_ = false;
  return true;
}

// The selection is kept as index and generation and looked up on each call, so no pointer to a
// destroyed object is held between frames. The cast gives null for anything that is not a
// GameObject.
GameObject* DevOverlay::selected() const {
  return dynamic_cast<GameObject*>(engine_->objects.Get(ObjectId{selectedIndex_, selectedGeneration_}));
}

void DevOverlay::SceneTree(GameObject& go) {
  // The object's address scopes the ids below it; otherwise all the "##active" checkboxes would
  // share one id.
  ImGui::PushID(&go);
  bool active = go.activeSelf();
  if (ImGui::Checkbox("##active", &active)) go.SetActive(active);
  ImGui::SameLine();
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  if (go.children().empty()) flags |= ImGuiTreeNodeFlags_Leaf;
  if (selected() == &go) flags |= ImGuiTreeNodeFlags_Selected;
  // Push and pop test the same state, which nothing between them changes, so the style stack stays
  // balanced. The checkbox has already been applied by now.
  if (!go.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.55f, 0.55f, 0.55f, 1));
  const bool openNode = ImGui::TreeNodeEx(&go, flags, "%s", go.name.empty() ? "(unnamed)" : go.name.c_str());
  if (!go.activeInHierarchy()) ImGui::PopStyleColor();
  // IsItemClicked asks about the item drawn last, so this has to follow the tree node before any
  // child is drawn.
  if (ImGui::IsItemClicked()) selectedIndex_ = go.id().index, selectedGeneration_ = go.id().generation;
  if (openNode) {
    // Walked by index with the size read again each round, because a checkbox deeper in the tree
    // can switch objects while the loop runs.
    for (size_t i = 0; i < go.children().size(); ++i) SceneTree(*go.children()[i]);
    ImGui::TreePop();
  }
  ImGui::PopID();
}

void DevOverlay::Inspector(GameObject& go) {
  ImGui::TextUnformatted(go.Path().c_str());
  Transform& t = go.transform();
  // Edited on a copy and written back only after a change, so just showing an object does not
  // assign its position.
  Vector3 p = t.localPosition;
  if (ImGui::DragFloat3("position", &p.x, 0.05f)) t.localPosition = p;
  for (auto& c : go.components()) {
    ImGui::PushID(c.get());
    if (ImGui::CollapsingHeader(c->GetType().name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
      // Only a Behaviour has an enabled switch. It goes through SetEnabled instead of being
      // written as a plain field.
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
        bool on = b->enabled();
        if (ImGui::Checkbox("enabled", &on)) b->SetEnabled(on);
      }
      // Field addresses are worked out from the Component pointer, hence the explicit cast before
      // it turns into void*.
      for (const FieldInfo* f : c->GetType().AllFields())
        if (void* at = f->address(static_cast<Component*>(c.get()))) FieldEditor(*f, at);
    }
    ImGui::PopID();
  }
}

void DevOverlay::Panels() {
  // The position and size apply only when ImGui has no stored layout for the window. Init turns
  // the ini file off, so each run starts from this arrangement.
  ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(380, 330), ImGuiCond_FirstUseEver);
  // ImGui needs End after every Begin, even when Begin returns false for a collapsed window, so
  // the End calls stand outside the ifs.
  if (ImGui::Begin("Frame")) {
    // Copied because the histogram needs its values in one contiguous array.
    std::vector<float> ms(frameMs_.begin(), frameMs_.end());
    const float last = ms.empty() ? 0 : ms.back();
    // The scale is fixed at 0 to 40 ms, so bar heights can be compared from one moment to the
    // next; longer frames are cut off at the top.
    ImGui::PlotHistogram("##frames", ms.data(), static_cast<int>(ms.size()), 0, "frame ms (0-40)", 0, 40.0f,
                         ImVec2(std::max(200.0f, ImGui::GetContentRegionAvail().x), 60));
    // The first figure is the time between pictures; the second is the engine's own total, stored
    // in seconds and shown in milliseconds.
    ImGui::Text("frame %.1f ms, of which the engine %.3f ms", last, profile_.total * 1000);
    for (size_t i = 0; i < kFramePhaseCount; ++i)
      ImGui::Text("%-14s %8.3f ms", FramePhaseName(static_cast<FramePhase>(i)), profile_.seconds[i] * 1000);
    ImGui::Checkbox("pause", &paused_);
    ImGui::SameLine();
    if (ImGui::Button("step one frame")) Step();
    if (status)
      for (const std::string& line : status()) ImGui::TextUnformatted(line.c_str());
  }
  ImGui::End();

  ImGui::SetNextWindowPos(ImVec2(10, 350), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(380, 360), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Scene")) {
    for (auto& scene : engine_->scenes.loadedScenes())
      if (ImGui::TreeNodeEx(scene.get(), ImGuiTreeNodeFlags_DefaultOpen, "%s",
                            scene->name().empty() ? "(scene)" : scene->name().c_str())) {
        for (size_t i = 0; i < scene->rootObjects().size(); ++i) SceneTree(*scene->rootObjects()[i]);
        ImGui::TreePop();
      }
  }
  ImGui::End();

  ImGui::SetNextWindowPos(ImVec2(400, 10), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(420, 500), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Inspector")) {
    // Looked up afresh each frame: once the id no longer leads to a game object, the hint takes
    // the inspector's place.
    if (GameObject* go = selected()) Inspector(*go);
    else ImGui::TextUnformatted("Pick an object in the scene tree.");
  }
  ImGui::End();

  ImGui::SetNextWindowPos(ImVec2(830, 10), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(440, 300), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Log")) {
    // reloadErrors, like status and traceTail, is an optional callback and is tested before it is
    // called.
    if (reloadErrors && !reloadErrors().empty()) {
      ImGui::TextColored(ImVec4(1, 0.4f, 0.4f, 1), "Hot reload failed; the scene runs as it was:");
      for (const std::string& e : reloadErrors()) ImGui::TextWrapped("%s", e.c_str());
      ImGui::Separator();
    }
    if (ImGui::BeginTabBar("tabs")) {
      if (ImGui::BeginTabItem("log")) {
        for (const std::string& line : log_) ImGui::TextUnformatted(line.c_str());
        ImGui::EndTabItem();
      }
      if (traceTail && ImGui::BeginTabItem("trace")) {
        for (const std::string& line : traceTail()) ImGui::TextUnformatted(line.c_str());
        ImGui::EndTabItem();
      }
      ImGui::EndTabBar();
    }
  }
  ImGui::End();
}

void DevOverlay::Draw(int width, int height) {
  if (!open_ || !context_) return;
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  // Runs before the frame time is read and the display size set, because the backend writes both.
  if (sdlBackend_) ImGui_ImplSDL2_NewFrame();
  // The graph shows whole frames as the player sees them (real time between pictures).
  frameMs_.push_back(io.DeltaTime * 1000);
  if (frameMs_.size() > kFrameHistory) frameMs_.pop_front();
  // The caller's size replaces the backend's, and with a scale of 1 ImGui's units equal the pixels
  // of the viewport and scissor boxes.
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DisplayFramebufferScale = ImVec2(1, 1);
  // ImGui needs a positive time step. The graph has already taken the measured value, so this
  // substitute does not show there.
  if (io.DeltaTime <= 0) io.DeltaTime = 1.0f / 60;
  ImGui::NewFrame();
  Panels();
  ImGui::Render();
  RenderDrawData(ImGui::GetDrawData(), width, height);
}

void DevOverlay::RenderDrawData(ImDrawData* data, int width, int height) {
  if (!data || data->CmdListsCount == 0) return;
  gl.Viewport(0, 0, width, height);
  gl.Enable(GL_BLEND);
  // Colour is blended by source alpha. Alpha has its own factors, so the target's alpha builds up
  // as coverage instead of being multiplied by the source alpha twice.
  gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl.Disable(GL_CULL_FACE);
  gl.Disable(GL_DEPTH_TEST);
  gl.Enable(GL_SCISSOR_TEST);
  gl.UseProgram(program_.id);
  // ImGui's pixels (top-left origin) to clip space.
  const float l = data->DisplayPos.x, r = l + data->DisplaySize.x, t = data->DisplayPos.y, b = t + data->DisplaySize.y;
  // Column by column, with the translation in the last four values. For an 800 by 600 display at
  // the origin, x is scaled by 0.0025 and shifted by -1, so 0 maps to -1 and 800 to 1. The y scale
  // is negative with a shift of 1: the top, 0, maps to 1 and the bottom, 600, to -1.
  const float m[16] = {2 / (r - l),       0, 0, 0, 0, 2 / (t - b), 0, 0, 0, 0, -1, 0, (r + l) / (l - r),
                       (t + b) / (b - t), 0, 1};
  gl.UniformMatrix4fv(projection_, 1, GL_FALSE, m);
  gl.Uniform1i(sampler_, 0);
  gl.ActiveTexture(GL_TEXTURE0);
  // Bound before the buffers, since a vertex array object records the element buffer bound while
  // it is active.
  gl.BindVertexArray(arrays_.vao);
  for (int n = 0; n < data->CmdListsCount; ++n) {
    const ImDrawList* list = data->CmdLists[n];
    // Each list brings its own vertices, and its indices count from the start of that list, so
    // both buffers are filled again for every list.
    gl.BindBuffer(GL_ARRAY_BUFFER, arrays_.vbo);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size * sizeof(ImDrawVert)),
                  list->VtxBuffer.Data, GL_STREAM_DRAW);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, arrays_.ebo);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->IdxBuffer.Size * sizeof(ImDrawIdx)),
                  list->IdxBuffer.Data, GL_STREAM_DRAW);
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      // Commands that carry a callback are passed over without calling it.
      if (cmd.UserCallback) continue;
      const ImVec4 c = cmd.ClipRect;
      // An empty clip box shows nothing, and GL rejects a negative scissor size.
      if (c.z <= c.x || c.w <= c.y) continue;
      // ImGui measures from the top, GL from the bottom. With a height of 600, a box from y 10 to
      // 110 starts at 600 - 110 = 490 and is 100 high.
      gl.Scissor(static_cast<GLint>(c.x - l), static_cast<GLint>(height - (c.w - t)), static_cast<GLsizei>(c.z - c.x),
                 static_cast<GLsizei>(c.w - c.y));
      gl.BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<uintptr_t>(cmd.GetTexID())));
      // ImDrawIdx is 16 or 32 bits wide depending on how ImGui is configured. The last argument is
      // an offset in bytes: index 300 at two bytes each starts at byte 600.
      gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                      sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                      reinterpret_cast<void*>(static_cast<uintptr_t>(cmd.IdxOffset * sizeof(ImDrawIdx))));
    }
  }
  // Scissor and blending are switched off again; depth testing and culling stay off for whatever
  // draws next.
  gl.BindVertexArray(0);
  gl.Disable(GL_SCISSOR_TEST);
  gl.Disable(GL_BLEND);
}

}  // namespace wm
