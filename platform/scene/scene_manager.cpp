#include "platform/scene/scene_manager.h"

#include "platform/core/engine.h"

namespace wm {

namespace {
std::vector<GameObject*> RootPointers(const Scene& s) {
  std::vector<GameObject*> out;
  out.reserve(s.rootObjects().size());
  for (auto& r : s.rootObjects()) out.push_back(r.get());
  return out;
}
}  // namespace

namespace {
class BuilderSource : public SceneSource {
 public:
  explicit BuilderSource(SceneBuilder b) : builder_(std::move(b)) {}
  std::unique_ptr<SceneBuildJob> Begin() override {
    struct Job : SceneBuildJob {
      SceneBuilder* builder;
      bool done = false;
      bool Step(Engine& e, Scene& s) override {
        (*builder)(e, s);
        done = true;
        return true;
      }
      float progress() const override { return done ? 1.0f : 0.0f; }
    };
    auto j = std::make_unique<Job>();
    j->builder = &builder_;
    return j;
  }

 private:
  SceneBuilder builder_;
};

// Marks a build step as running for as long as the guard lives.
struct StepGuard {
  explicit StepGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~StepGuard() { flag_ = false; }
  bool& flag_;
};

void SplitPath(const std::string& path, std::vector<std::string>& parts) {
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
}

void Collect(GameObject& go, const std::vector<std::string>& parts, size_t i, std::vector<GameObject*>& out) {
  if (go.name != parts[i]) return;
  if (i + 1 == parts.size()) {
    out.push_back(&go);
    return;
  }
  for (auto& ch : go.children()) Collect(*ch, parts, i + 1, out);
}
}  // namespace

std::vector<GameObject*> Scene::FindAll(const std::string& path) const {
  std::vector<std::string> parts;
  SplitPath(path, parts);
  std::vector<GameObject*> out;
  for (auto& r : roots_) Collect(*r, parts, 0, out);
  return out;
}

GameObject* Scene::Find(const std::string& path) const {
  auto all = FindAll(path);
  return all.empty() ? nullptr : all.front();
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
  Register(name, std::make_shared<BuilderSource>(std::move(builder)));
}

void SceneManager::Register(const std::string& name, std::shared_ptr<SceneSource> source) {
  for (auto& s : sources_)
    if (s.first == name) {
      s.second = std::move(source);
      return;
    }
  sources_.emplace_back(name, std::move(source));
}

std::shared_ptr<SceneSource> SceneManager::SourceFor(const std::string& name) const {
  for (auto& s : sources_)
    if (s.first == name) return s.second;
  return resolver_ ? resolver_(name) : nullptr;
}

bool SceneManager::Exists(const std::string& name) const { return SourceFor(name) != nullptr; }

void SceneManager::LoadScene(const std::string& name) { pending_ = std::make_unique<Pending>(Pending{name, nullptr}); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  pending_ = std::make_unique<Pending>(Pending{name, op});
  return op;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
  if (!BeginBuild(name)) return false;
  try {
    StepGuard guard(stepping_);
    while (job_ && !job_->Step(engine_, *buildScene_)) {}
  } catch (const std::exception& e) {
    // A failed build loads nothing and leaves no half-built scene to catch new objects.
    ReportFailure(name, e.what());
    job_.reset();
    buildScene_.reset();
    return false;
  }
  Activate();
  return true;
}

Scene& SceneManager::CreationScene() {
  if (buildScene_ && stepping_) return *buildScene_;
  return activeScene();
}

Scene& SceneManager::activeScene() {
  if (scenes_.empty()) {
    // Objects made before any scene loaded (tests, tools) live in an untitled scene.
    auto s = std::make_unique<Scene>();
    s->index_ = &engine_.index;
    s->loaded_ = true;
    scenes_.push_back(std::move(s));
  }
  return *scenes_.back();
}

const std::string& SceneManager::activeSceneName() const {
  return scenes_.empty() ? emptyName_ : scenes_.back()->name_;
}

bool SceneManager::BeginBuild(const std::string& name) {
  auto source = SourceFor(name);
  if (!source) {
    ReportUnknown(name);
    return false;
  }
  buildScene_ = std::make_unique<Scene>();
  buildScene_->index_ = &engine_.index;
  buildScene_->name_ = name;
  try {
    job_ = source->Begin();
  } catch (const std::exception& e) {
    ReportFailure(name, e.what());
    buildScene_.reset();
    return false;
  }
  return true;
}

void SceneManager::ReportUnknown(const std::string& name) {
  const std::string line = "Scene '" + name + "' couldn't be loaded because it has not been added to the build";
  engine_.log.Error(line);
  for (auto& l : failedListeners_) l(name, line);
}

void SceneManager::ReportFailure(const std::string& name, const std::string& reason) {
  const std::string line = "Scene '" + name + "' failed to load: " + reason;
  engine_.log.Error(line);
  for (auto& l : failedListeners_) l(name, line);
}

void SceneManager::Activate() {
  // The old scenes go first, so nothing of them sees the new scene wake.
  UnloadAll();
  Scene* s = buildScene_.get();
  scenes_.push_back(std::move(buildScene_));
  job_.reset();
  s->loaded_ = true;
  engine_.MarkHierarchyDirty();
  // Every object active in the file wakes, in scene order, before any Start; all of them are
  // findable before the first Awake.
  engine_.RefreshActive(RootPointers(*s));
  if (building_ && building_->op) {
    building_->op->progress_ = 1.0f;
    building_->op->done_ = true;
  }
  building_.reset();
  for (auto& l : listeners_) l(s->name_);
}

void SceneManager::EndOfFrame() {
  if (pending_) {
    // A new request replaces one still building.
    auto p = std::move(pending_);
    if (!Exists(p->name)) {
      // A name that cannot load replaces nothing: a build in progress carries on.
      ReportUnknown(p->name);
      if (p->op) p->op->error_ = "scene '" + p->name + "' is unknown";
    } else {
      if (buildScene_) {
        auto abandoned = std::move(buildScene_);
        job_.reset();
        building_.reset();
        // DestroyNow takes each root out of this list, so take them from the back.
        while (!abandoned->roots_.empty()) engine_.DestroyNow(*abandoned->roots_.back());
      }
      if (BeginBuild(p->name)) building_ = std::move(p);
      else if (p->op) p->op->error_ = "scene '" + p->name + "' failed to load";
    }
  }
  if (!buildScene_ || !building_) return;
  bool async = building_->op != nullptr;
  try {
    StepGuard guard(stepping_);
    if (!async) {
      while (job_ && !job_->Step(engine_, *buildScene_)) {}
    } else if (job_) {
      if (!job_->Step(engine_, *buildScene_)) {
        building_->op->progress_ = 0.9f * job_->progress();
        return;
      }
      job_.reset();  // built: a held activation must not step it again
    }
  } catch (const std::exception& e) {
    ReportFailure(building_->name, e.what());
    if (building_->op) building_->op->error_ = e.what();
    buildScene_.reset();
    job_.reset();
    building_.reset();
    return;
  }
  if (async) {
    building_->op->progress_ = 0.9f;
    if (!building_->op->allowSceneActivation) return;
  }
  Activate();
}

void SceneManager::UnloadAll() {
  auto old = std::move(scenes_);
  scenes_.clear();
  engine_.MarkHierarchyDirty();  // queries from the removal hooks no longer see these scenes
  // Removal hooks run while every object is still there, then everything goes.
  for (auto& s : old) {
    s->loaded_ = false;
    engine_.RefreshActive(RootPointers(*s));
  }
  for (auto& s : old)
    while (!s->roots_.empty()) engine_.DestroyNow(*s->roots_.back());
  engine_.MarkHierarchyDirty();
}

}  // namespace wm
