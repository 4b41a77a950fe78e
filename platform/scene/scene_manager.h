#pragma once
// Scenes by name, loaded at the end of the frame.
//
// A scene is built by a source (a builder function, or a scene file through
// the loader registered by the scene-file module). Of several requests in one
// frame the last one wins. A single load replaces every open scene: the old
// objects are removed (OnDisable, OnDestroy) before the new ones wake.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wm {

class Engine;
class GameObject;
class SceneIndex;

/// A loaded (or loading) scene: a name and its root objects in order.
class Scene {
 public:
  const std::string& name() const { return name_; }
  bool isLoaded() const { return loaded_; }
  const std::vector<std::unique_ptr<GameObject>>& rootObjects() const { return roots_; }
  /// An object by a path of names from the root ("Level3/Mission/CP2"); the first match.
  GameObject* Find(const std::string& path) const;
  /// Every object on a path (to tell an ambiguous path from a unique one).
  std::vector<GameObject*> FindAll(const std::string& path) const;
  /// The engine's scene index, which lists this scene's objects.
  SceneIndex& index() const { return *index_; }

 private:
  friend class SceneManager;
  friend class Engine;
  friend class GameObject;
  friend class Transform;
  SceneIndex* index_ = nullptr;  // first: the objects' removal still reaches it
  std::string name_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

/// Builds a scene's objects over one or more steps (for honest progress).
class SceneBuildJob {
 public:
  virtual ~SceneBuildJob() = default;
  /// Does some of the work; returns true once everything is built.
  virtual bool Step(Engine& engine, Scene& scene) = 0;
  /// Share of the work done so far, 0..1.
  virtual float progress() const = 0;
};

/// Where a scene's objects come from.
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  /// Starts building; an exception here is a load error (logged, nothing loads).
  virtual std::unique_ptr<SceneBuildJob> Begin() = 0;
};

/// A builder function as a one-step source.
using SceneBuilder = std::function<void(Engine&, Scene&)>;

/// Progress of an asynchronous load.
class AsyncOperation {
 public:
  /// 0..0.9 while building, 1 once the scene is active.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  /// True when the scene could not be built (its file is broken, or it is unknown); the
  /// load is over and nothing changed. error() says why, as the log line does.
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  /// When false, the load stops at 0.9 until it is set back to true.
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  float progress_ = 0;
  bool done_ = false;
  std::string error_;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}
  ~SceneManager();

  /// Registers a scene built by a function.
  void Register(const std::string& name, SceneBuilder builder);
  /// Registers a scene built by a source.
  void Register(const std::string& name, std::shared_ptr<SceneSource> source);
  /// Called for names not registered (scene files from a content folder); returns null when none.
  void SetResolver(std::function<std::shared_ptr<SceneSource>(const std::string&)> resolver) {
    resolver_ = std::move(resolver);
  }
  bool Exists(const std::string& name) const;

  /// Asks for a load at the end of this frame; a later request in the frame replaces it.
  void LoadScene(const std::string& name);
  /// Builds the scene over the next frames, then replaces the open scenes.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  /// Loads at once, outside the frame (tests and start-up).
  bool LoadSceneNow(const std::string& name);

  /// The scene new root objects go into.
  Scene& activeScene();
  const std::string& activeSceneName() const;
  const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return scenes_; }
  /// Called whenever a scene becomes active (after its objects woke).
  void AddActivatedListener(std::function<void(const std::string&)> l) { listeners_.push_back(std::move(l)); }
  /// Called with the scene's name and the error line each time a load fails (after the line is logged).
  void AddFailedListener(std::function<void(const std::string& name, const std::string& line)> l) {
    failedListeners_.push_back(std::move(l));
  }

  /// Frame phase (end of frame): advances an asynchronous build, carries out a pending load.
  void EndOfFrame();
  /// Removes every open scene (engine shutdown).
  void UnloadAll();
  /// Scene that objects created right now belong to: the one being built while a build
  /// step runs, else the active one (game code keeps spawning into it during an async load).
  Scene& CreationScene();

  /// Objects built per frame by an asynchronous load (scene files read it).
  int asyncObjectsPerFrame = 400;

 private:
  struct Pending {
    std::string name;
    std::shared_ptr<AsyncOperation> op;  // null for LoadScene
  };
  std::shared_ptr<SceneSource> SourceFor(const std::string& name) const;
  bool BeginBuild(const std::string& name);
  void ReportUnknown(const std::string& name);
  void ReportFailure(const std::string& name, const std::string& reason);
  void Activate();

  Engine& engine_;
  std::vector<std::pair<std::string, std::shared_ptr<SceneSource>>> sources_;
  std::function<std::shared_ptr<SceneSource>(const std::string&)> resolver_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Pending> pending_;
  std::unique_ptr<Pending> building_;
  std::unique_ptr<Scene> buildScene_;
  std::unique_ptr<SceneBuildJob> job_;
  bool stepping_ = false;  // a build step runs: objects made now belong to the scene being built
  std::vector<std::function<void(const std::string&)>> listeners_;
  std::vector<std::function<void(const std::string&, const std::string&)>> failedListeners_;
  std::string emptyName_;
};

}  // namespace wm
