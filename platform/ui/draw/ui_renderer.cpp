/*
 * Turns one frame's UI into GL draw calls. DrawEngineUi lays out the canvases, has Prepare read
 * sprite pictures, batches the quads, appends the immediate GUI's batch and passes the result to
 * Draw. Draw uploads the vertices and indices whole, then walks the commands in order, choosing a
 * texture and a shader mode for each. Textures are made on demand and kept by sprite name or by
 * font atlas, with one white texel for sprites that have no picture. Without a successful Init,
 * Draw returns early.
 */
#include "platform/ui/draw/ui_renderer.h"

#include "platform/core/engine.h"
#include "platform/render/gl/png_files.h"
#include "platform/scene/assets.h"
#include "platform/ui/gui_painter.h"
#include "platform/ui/gui_service.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_layout.h"

namespace wm {

namespace {

// Positions are in pixels from the bottom left. In a viewport 1280 wide, x = 320 gives 320 / 1280
// * 2 - 1 = -0.5 in clip space.
constexpr const char* kVertex = R"(
uniform vec2 uViewport;
in vec2 aPosition;
in vec2 aUv;
in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

// uMode: 0 colour only, 1 sprite times colour, 2 glyph coverage (red) as alpha.
constexpr const char* kFragment = R"(
uniform sampler2D uTexture;
uniform int uMode;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  if (uMode == 2) fragColor = vec4(vColor.rgb, vColor.a * t.r);
  else if (uMode == 1) fragColor = vColor * t;
  else fragColor = vColor;
}
)";

GLuint MakeTexture(GLint internal, GLenum format, int w, int h, const void* pixels, bool smooth) {
  GLuint id = 0;
  gl.GenTextures(1, &id);
  gl.BindTexture(GL_TEXTURE_2D, id);
  // Rows arrive tightly packed, while GL assumes 4-byte row alignment by default; a row length not
  // divisible by 4 would be read skewed.
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.TexImage2D(GL_TEXTURE_2D, 0, internal, w, h, 0, format, GL_UNSIGNED_BYTE, pixels);
  // Only level 0 is uploaded, and GL's default minification filter expects mipmaps, so leaving it
  // unset would make the texture incomplete.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

}  // namespace

UiRenderer::~UiRenderer() {
  if (!gl.DeleteTextures) return;
  for (auto& [name, id] : sprites_)
    if (id) gl.DeleteTextures(1, &id);
  for (auto& [font, t] : fonts_) gl.DeleteTextures(1, &t.id);
  if (white_) gl.DeleteTextures(1, &white_);
  arrays_.Destroy();
  if (program_.id) gl.DeleteProgram(program_.id);
}

bool UiRenderer::Init(GlDialect dialect, const std::filesystem::path& contentDir, std::string& error) {
  contentDir_ = contentDir;
  program_ = BuildProgram(dialect, kVertex, kFragment, {"aPosition", "aUv", "aColor"});
  if (!program_) {
    error = "UI shaders: " + program_.error;
    return false;
  }
  viewport_ = program_.Uniform("uViewport");
  mode_ = program_.Uniform("uMode");
  sampler_ = program_.Uniform("uTexture");
  arrays_.Create(sizeof(UiVertex), offsetof(UiVertex, x), offsetof(UiVertex, u), offsetof(UiVertex, color));
  const uint8_t white[4] = {255, 255, 255, 255};
  white_ = MakeTexture(GL_RGBA8, GL_RGBA, 1, 1, white, false);
  return true;
}

GLuint UiRenderer::SpriteTexture(const Sprite* sprite) {
  if (!sprite) return white_;
  auto it = sprites_.find(sprite->name);
  // An id of 0 records a failed read, so the file is not opened again on every frame.
  if (it != sprites_.end()) return it->second ? it->second : white_;
  Picture picture;
  std::string error;
  GLuint id = 0;
  if (ReadPng(contentDir_ / "sprites" / (sprite->name + ".png"), picture, error)) {
    id = MakeTexture(GL_RGBA8, GL_RGBA, picture.width, picture.height, picture.rgba.data(), true);
    // Pictures are read once per renderer; the size is what images that keep their aspect need.
    auto* s = const_cast<Sprite*>(sprite);
    s->width = picture.width, s->height = picture.height;
  } else if (log) {
    log->Warning("Sprite \"" + sprite->name + "\": " + error + "; drawn as its plain colour");
  }
  sprites_[sprite->name] = id;
  return id ? id : white_;
}

GLuint UiRenderer::FontTextureFor(FontAtlas& font) {
  // A font seen for the first time gets an entry with id 0, which fails the test below and leads
  // to its first upload.
  FontTexture& t = fonts_[&font];
  if (t.id && t.version == font.version()) return t.id;
  // The atlas may have changed its height, so the texture is remade rather than updated in place.
  if (t.id) gl.DeleteTextures(1, &t.id);
  t.id = MakeTexture(GL_R8, GL_RED, font.width(), font.height(), font.pixels().data(), true);
  t.version = font.version();
  return t.id;
}

void UiRenderer::Prepare(const UiLayout& layout) {
  // The returned texture is dropped: the call is made for the size it writes into the sprite.
  // Repeats cost only a map lookup.
  for (const UiElement& e : layout.elements)
    if (auto* image = dynamic_cast<const Image*>(e.widget)) SpriteTexture(image->sprite.Get());
}

void UiRenderer::Draw(const UiBatch& batch, int width, int height) {
  // Reset before the early return, so a frame with nothing to draw reports 0.
  drawCalls_ = 0;
  if (batch.commands.empty() || !program_) return;
  gl.Viewport(0, 0, width, height);
  gl.Disable(GL_DEPTH_TEST);
  gl.Disable(GL_CULL_FACE);
  gl.DepthMask(GL_FALSE);
  gl.Enable(GL_BLEND);
  // Alpha has its own factors so that the framebuffer's alpha stays right: 0.5 over an opaque 1.0
  // gives 0.5 + 1.0 * 0.5 = 1.0, where GL_SRC_ALPHA would give 0.75.
  gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl.UseProgram(program_.id);
  gl.Uniform2f(viewport_, static_cast<float>(width), static_cast<float>(height));
  gl.Uniform1i(sampler_, 0);
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindVertexArray(arrays_.vao);
  gl.BindBuffer(GL_ARRAY_BUFFER, arrays_.vbo);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(UiVertex)),
                batch.vertices.data(), GL_STREAM_DRAW);
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, arrays_.ebo);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.indices.size() * sizeof(uint32_t)),
                batch.indices.data(), GL_STREAM_DRAW);
  for (const UiDrawCommand& c : batch.commands) {
    int mode = 0;
    GLuint texture = white_;
    if (c.kind == UiTextureKind::Sprite) {
      texture = SpriteTexture(c.sprite);
      // A null or unreadable sprite comes back as white_, and mode 0 then draws the bare vertex
      // colour.
      mode = texture == white_ ? 0 : 1;
    } else if (c.kind == UiTextureKind::Glyphs) {
      texture = FontTextureFor(*c.font);
      mode = 2;
    }
    gl.BindTexture(GL_TEXTURE_2D, texture);
    gl.Uniform1i(mode_, mode);
    // With an element buffer bound, the last argument is a byte offset into it: firstIndex 6
    // becomes 24.
    gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                    reinterpret_cast<void*>(static_cast<uintptr_t>(c.firstIndex) * sizeof(uint32_t)));
    ++drawCalls_;
  }
  gl.BindVertexArray(0);
  gl.DepthMask(GL_TRUE);
  gl.Disable(GL_BLEND);
}

void DrawEngineUi(Engine& engine, UiRenderer& renderer, int width, int height) {
  // Both live on between calls, one pair per thread, so the batch has to be cleared before it is
  // filled again.
  static thread_local UiLayout layout;
  static thread_local UiBatch batch;
  // Set before Prepare, which is where an unreadable sprite is usually first met and reported.
  renderer.log = &engine.log;
  LayoutUi(engine, layout);
  renderer.Prepare(layout);
  batch.Clear();
  BatchUi(engine, layout, batch);
  // With any other backend the cast gives null and only the canvases are drawn.
  if (auto* painter = dynamic_cast<GuiPainter*>(&engine.Service<GuiService>().backend())) {
    const UiBatch& gui = painter->batch();
    // The GUI's quads come after the canvases', indices shifted past their vertices.
    const auto base = static_cast<uint32_t>(batch.vertices.size());
    // Taken before anything is appended. With 8 canvas vertices and 12 indices, the GUI's index 2
    // becomes 10 and its command starting at index 0 starts at 12.
    const auto indexBase = static_cast<uint32_t>(batch.indices.size());
    batch.vertices.insert(batch.vertices.end(), gui.vertices.begin(), gui.vertices.end());
    for (uint32_t i : gui.indices) batch.indices.push_back(i + base);
    // Each command is copied, since the painter's own batch must keep its unshifted offsets.
    for (UiDrawCommand c : gui.commands) {
      c.firstIndex += indexBase, c.firstVertex += base;
      batch.commands.push_back(c);
    }
  }
  renderer.Draw(batch, width, height);
}

}  // namespace wm
