/*
 * Covers the name table by itself and then the life of registered resources: lookup by path,
 * counting, locking and forced deletion. A small resource class sets a flag in its destructor, so
 * a test can see the deletion without touching the object.
 */
#include "toolbox/resources/tb_resource.h"

#include <gtest/gtest.h>

#include "toolbox/resources/tb_name_list.h"
#include "toolbox/resources/tb_test_files.h"

namespace {

class Probe : public TBResource {
 public:
  static constexpr int kKind = 12;
  explicit Probe(bool* destroyed) : TBResource(kKind), destroyed_(destroyed) {}
  ~Probe() override { *destroyed_ = true; }

 private:
  bool* destroyed_;
};

// Has a different kind from the probe, to show that a typed lookup turns down an object of another
// class.
struct OtherKind : TBResource {
  static constexpr int kKind = kTBKindText;
  OtherKind() : TBResource(kKind) {}
};

class TBResourceTest : public TBScratchDirTest {
 protected:
  void TearDown() override {
    TBResource::DestroyAll();
    TBScratchDirTest::TearDown();
  }
};

TEST(TBNameListTest, EqualNamesShareAnIdAndFreeIdsAreReused) {
  TBNameList list;
  EXPECT_EQ(list.Add("alpha"), 1);
  EXPECT_EQ(list.Add("beta"), 2);
  EXPECT_EQ(list.Add("ALPHA"), 1);
  EXPECT_EQ(list.Add("gamma"), 3);
  list.Remove(1);
  EXPECT_EQ(list.Find("alpha"), 0);
  EXPECT_EQ(list.Get(1), nullptr);
  // Id 1 was freed while 3 stayed in use, so the new name takes the gap and "gamma" keeps its id.
  EXPECT_EQ(list.Add("delta"), 1);
  EXPECT_EQ(*list.Get(3), "gamma");
  // An id beyond the table is ignored.
  list.Remove(99);
}

TEST_F(TBResourceTest, OneFullPathIsOneObject) {
  ASSERT_TRUE(plat::MakeDirectories(Path("sub")));
  bool destroyed = false;
  auto* probe = new Probe(&destroyed);
  probe->RegisterName("Fonts.TBF");
  EXPECT_EQ(probe->references(), 1);
  EXPECT_EQ(probe->FullName(), Path("Fonts.TBF"));
  // The ".." is folded away and case does not count, so this is the registered path again.
  EXPECT_EQ(TBResource::FindByName("sub/../fonts.tbf"), probe);
  EXPECT_EQ(TBFindResource<Probe>(Path("FONTS.TBF")), probe);
  EXPECT_EQ(TBResource::FindByName("sub/fonts.tbf"), nullptr);
  // A name that is merely the beginning of a registered one does not match.
  EXPECT_EQ(TBResource::FindByName("fonts.tb"), nullptr);
  EXPECT_EQ(TBFindResource<OtherKind>("fonts.tbf"), nullptr);
}

// Two objects may carry one path; the later one hides the earlier until it is deleted.
TEST_F(TBResourceTest, NewestOfOneNameIsFound) {
  bool first_gone = false, second_gone = false;
  auto* first = new Probe(&first_gone);
  auto* second = new Probe(&second_gone);
  first->RegisterName("a.res");
  second->RegisterName("a.res");
  EXPECT_EQ(TBResource::FindByName("a.res"), second);
  // Deleting the second must not free the name ids, since the first still uses both.
  EXPECT_EQ(second->Release(), 1);
  EXPECT_EQ(TBResource::FindByName("a.res"), first);  // the name stays while first uses it
  EXPECT_EQ(first->Release(), 1);
  EXPECT_EQ(TBResource::FindByName("a.res"), nullptr);
}

TEST_F(TBResourceTest, ReferencesAndLocksKeepTheObject) {
  bool destroyed = false;
  auto* probe = new Probe(&destroyed);
  probe->RegisterName("x.res");
  EXPECT_EQ(probe->AddReference(1), 2);
  EXPECT_EQ(probe->Release(), 0);
  EXPECT_EQ(probe->Lock(1), 1);
  // The references go 2, 1, 0 over the two releases, and the lock alone now keeps the object.
  EXPECT_EQ(probe->Release(), 0);  // locked
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(probe->references(), 0);
  // 1 - 5 is clamped to 0, and with no reference left the unlocking itself deletes the probe.
  EXPECT_EQ(probe->Lock(-5), 0);   // unlocked with no reference left
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(TBResource::FindByName("x.res"), nullptr);
}

TEST_F(TBResourceTest, DestroyAllEndsEveryObject) {
  bool a = false, b = false;
  auto* locked = new Probe(&a);
  locked->RegisterName("a.res");
  // One reference and three locks would hold off Release, but DestroyAll does not look at the
  // counts.
  locked->Lock(3);
  (new Probe(&b))->RegisterName("b.res");
  TBResource::DestroyAll();
  EXPECT_TRUE(a && b);
  EXPECT_EQ(TBResource::FindByName("b.res"), nullptr);
}

TEST_F(TBResourceTest, ReleasingAnUnregisteredObjectIsFatal) {
  // The statement runs in a child process, so the fatal exit does not end the test run.
  EXPECT_EXIT(
      {
        bool destroyed = false;
        (new Probe(&destroyed))->Release();
      },
      ::testing::ExitedWithCode(1), "A invalid resource pointer is being used!");
}

}  // namespace
