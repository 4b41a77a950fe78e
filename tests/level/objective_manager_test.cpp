/*
 * Checks how the objective table answers reads and writes by index, including empty tables, bad
 * times and indices outside it. Entries go straight into the table, and the getters then turn what
 * they find into a value the level can use. Out-of-range access yields defaults or does nothing,
 * and the tests check that this leaves no log entry on reads and no change to the table on writes.
 */
#include <cmath>
#include <limits>

#include "level/ObjectiveManager.h"
#include "tests/engine_fixture.h"

namespace wm {
namespace {

class ObjectiveManagerTest : public testing::EngineTest {
 protected:
  // Made while the fixture is constructed; the base class is complete by then, so its engine can
  // already be used.
  ObjectiveManager* table = Make("LevelManager")->AddComponent<ObjectiveManager>();
  void Add(const char* name, const char* description, float time) {
    ObjectiveManager::Objectives o;
    o.ObjectiveName = name;
    o.ObjectiveDescription = description;
    o.ObjectiveTime = time;
    // Appends directly to the table, because setObjective overwrites existing entries and can't
    // add one.
    table->editorTable().push_back(o);
  }
};

TEST_F(ObjectiveManagerTest, ReadsEntriesAndDefaultsAtAndPastTheEnd) {
  Add("GoToCar", "Walk to the car", 90.5f);
  Add("", "Nameless", -5);
  Add("Drive", "", 0);
  EXPECT_EQ(table->getObjectivesCount(), 3);
  EXPECT_EQ(table->getObjectiveName(0), "GoToCar");
  EXPECT_FLOAT_EQ(table->getObjectiveTime(0), 90.5f);
  EXPECT_EQ(table->getObjectiveName(1), "");  // never set
  EXPECT_EQ(table->getObjectiveTime(1), 0);   // negative reads as 0
  EXPECT_EQ(table->getObjectiveName(2), "Drive");
  EXPECT_EQ(table->getObjectiveTime(2), 0);
  // With three entries, 3 is the first index past the end.
  for (int32_t past : {3, 4, 100}) {
    EXPECT_EQ(table->getObjectiveName(past), "");
    EXPECT_EQ(table->getObjectiveDescription(past), "");
    EXPECT_EQ(table->getObjectiveTime(past), 0);
  }
}

TEST_F(ObjectiveManagerTest, EmptyTableAndOutOfRangeIndicesReadDefaultsWithoutTrace) {
  // NaN compares false with everything, so a plain check for a negative time would let it through;
  // it has to read as 0 too.
  Add("NaN", "not a number", std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(table->getObjectiveTime(0), 0);
  table->editorTable().clear();
  EXPECT_EQ(table->getObjectivesCount(), 0);
  for (int32_t i : {-1, 0, 1, 7}) {
    EXPECT_EQ(table->getObjectiveName(i), "");
    EXPECT_EQ(table->getObjectiveDescription(i), "");
    EXPECT_EQ(table->getObjectiveTime(i), 0);
  }
  EXPECT_TRUE(engine.log.entries.empty());
}

TEST_F(ObjectiveManagerTest, SetObjectiveOverwritesOneEntryAndIgnoresIndicesOutsideTheTable) {
  Add("A", "first", 10);
  Add("B", "second", 20);
  table->setObjective(1, "Swim", "Swim to the boat", 30);
  EXPECT_EQ(table->getObjectiveName(1), "Swim");
  EXPECT_EQ(table->getObjectiveDescription(1), "Swim to the boat");
  EXPECT_EQ(table->getObjectiveTime(1), 30);
  EXPECT_EQ(table->getObjectiveName(0), "A");
  // 2 equals the count, so it is just outside: the call must neither append an entry nor touch
  // another one.
  table->setObjective(2, "X", "past the end", 1);
  table->setObjective(-1, "X", "before the start", 1);
  EXPECT_EQ(table->getObjectivesCount(), 2);
  EXPECT_EQ(table->getObjectiveName(0), "A");
}

}  // namespace
}  // namespace wm
