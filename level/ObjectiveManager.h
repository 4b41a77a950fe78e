#pragma once
// ObjectiveManager: a level's objectives, in the order the player meets them.
// The table is scene data and does not change while a level runs; readers get
// copies, and an index at or past the end reads as "" / 0, never an error.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace wm {

class ObjectiveManager : public Behaviour {
  WM_COMPONENT(ObjectiveManager, Behaviour)

  /// One objective of the table.
  struct Objectives {
    static constexpr const char* kTypeName = "Objectives";
    /// Key that reports must match exactly (case-sensitive). Editor-set.
    std::string ObjectiveName;
    /// Line shown for it in the HUD's objective list. Editor-set.
    std::string ObjectiveDescription;
    /// Time limit in seconds; 0 or below reads as 0. Editor-set.
    float ObjectiveTime = 0;
    static void Reflect(RecordInfo<Objectives>& r) {
      r.Field("ObjectiveName", &Objectives::ObjectiveName)
          .Field("ObjectiveDescription", &Objectives::ObjectiveDescription)
          .Field("ObjectiveTime", &Objectives::ObjectiveTime);
    }

   private:
    friend class ObjectiveManager;
    /// Never set or read; kept so the record matches the editor's layout.
    [[maybe_unused]] bool ObjectiveStatus = false;
  };

  /// Number of entries.
  int32_t getObjectivesCount() const;
  /// The entry's name; "" past the end or when unset.
  std::string getObjectiveName(int32_t ObjectiveValue) const;
  /// The entry's description; "" past the end or when unset.
  std::string getObjectiveDescription(int32_t ObjectiveValue) const;
  /// The entry's time limit when positive; 0 past the end, for 0, negative or NaN.
  float getObjectiveTime(int32_t ObjectiveValue) const;
  /// Overwrites name, description and time of an entry (no caller in the game).
  void setObjective(int32_t ObjectiveValue, const std::string& Name, const std::string& Descrition, float time);

  static void Reflect(TypeInfo<ObjectiveManager>& t);

 private:
  /// Looks up an entry; null at or past the end, and for negative indices.
  const Objectives* Entry(int32_t index) const;

  /// The table, entry 0 first. Editor-set ("objectives" in scene files).
  std::vector<Objectives> objectives;

 public:
  /// The editor-set table, for code that builds a level without a scene file (tests, tools).
  std::vector<Objectives>& editorTable() { return objectives; }
};

}  // namespace wm
