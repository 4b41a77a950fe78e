/*
 * Builds a scene from file or in-memory text as a job the scene manager steps. Begin hands the job
 * shared pointers to the text and the cache of checked files; the first Step reads, checks and
 * links, and later ones build objects in chunks. Errors leave Step as a SceneFileError carrying
 * the collected messages.
 */
#include "platform/scene/scene_file_source.h"

#include <algorithm>
#include <optional>

#include "platform/core/engine.h"
#include "platform/scene/content_folder.h"
#include "platform/scene/instantiate_tree.h"
#include "platform/scene/scene_file_data.h"
#include "platform/scene/scene_file_error.h"
#include "platform/scene/scene_file_link.h"

namespace wm {

namespace {
class SceneFileJob final : public SceneBuildJob {
 public:
  SceneFileJob(std::filesystem::path file, std::shared_ptr<const std::string> text, std::string label,
               std::shared_ptr<CheckedFiles> checked)
      : file_(std::move(file)), text_(std::move(text)), label_(std::move(label)), checked_(std::move(checked)) {}

  bool Step(Engine& engine, Scene&) override {
    // Read again on each step, so a changed setting applies at once. The minimum of 1 keeps the
    // divisions in progress() valid.
    perStep_ = static_cast<size_t>(std::max(1, engine.scenes.asyncObjectsPerFrame));
    if (!builder_) {
      Prepare(engine);
      // A file with no objects falls through and finishes in this same step.
      if (builder_->total() > 0) return false;
    }
    if (!builder_->BuildSome(perStep_)) return false;
    builder_->LinkReferences();
    done_ = true;
    return true;
  }

  float progress() const override {
    if (done_) return 1.0f;
    if (!builder_) return 0.0f;
    // One step to read and check, then one per chunk of objects.
    const size_t chunks = (builder_->total() + perStep_ - 1) / perStep_;
    // With 1000 objects and 400 per step there are 3 chunks: 1/5 after preparing, 2/5 with 400
    // built, 3/5 with 800. The spare step in the divisor keeps the value below 1 until done_ is
    // set.
    const size_t built = builder_->built() / perStep_;
    return static_cast<float>(1 + built) / static_cast<float>(2 + chunks);
  }

 private:
  void Prepare(Engine& engine) {
    std::string read;
    if (!text_ && !ReadTextFile(file_, read)) throw SceneFileError({label_ + ": cannot be read"});
    const std::string& text = text_ ? *text_ : read;
    std::vector<std::string> errors;
    const std::string key = file_.generic_string();
    std::shared_ptr<PreparedFile> file = checked_ && !text_ ? checked_->Find(key, text) : nullptr;
    if (!file) {
      file = CheckSceneFile(text, label_, FileRole::Scene, EngineCheckContext(engine), errors);
      // Kept before linking, so a file that passes its check but fails to link goes straight to
      // linking next time.
      if (file && checked_ && !text_) checked_->Keep(key, text, file);
    }
    if (!file || !LinkSceneFile(engine, *file, errors)) throw SceneFileError(std::move(errors));
    builder_.emplace(engine, std::move(file), nullptr, false);
  }

  std::filesystem::path file_;
  std::shared_ptr<const std::string> text_;
  std::string label_;
  std::shared_ptr<CheckedFiles> checked_;
  std::optional<TreeBuilder> builder_;
  size_t perStep_ = 1;
  bool done_ = false;
};
}  // namespace

// Compares the whole text, so an edited file misses even though its path is known.
std::shared_ptr<PreparedFile> CheckedFiles::Find(const std::string& path, const std::string& text) const {
  for (const auto& [p, e] : entries_)
    if (p == path) return e.text == text ? e.file : nullptr;
  return nullptr;
}

// Holds one entry per path; a new text replaces the old one.
void CheckedFiles::Keep(const std::string& path, std::string text, std::shared_ptr<PreparedFile> file) {
  Entry entry{std::move(text), std::move(file)};
  for (auto& [p, e] : entries_)
    if (p == path) return void(e = std::move(entry));
  entries_.emplace_back(path, std::move(entry));
}

// file_ is declared before label_ and so is set first; the default label must read the member,
// because the parameter has been moved from.
SceneFileSource::SceneFileSource(std::filesystem::path file, std::string label, std::shared_ptr<CheckedFiles> checked)
    : file_(std::move(file)),
      label_(label.empty() ? file_.generic_string() : std::move(label)),
      checked_(std::move(checked)) {}

// The default constructor is private, which std::make_shared cannot reach.
std::shared_ptr<SceneFileSource> SceneFileSource::FromText(std::string json, std::string label) {
  std::shared_ptr<SceneFileSource> s(new SceneFileSource());
  s->text_ = std::make_shared<const std::string>(std::move(json));
  s->label_ = std::move(label);
  return s;
}

// Nothing is read yet, so an unreadable file surfaces in the first Step.
std::unique_ptr<SceneBuildJob> SceneFileSource::Begin() {
  return std::make_unique<SceneFileJob>(file_, text_, label_, checked_);
}

}  // namespace wm
