// The fixed pool of fish records and its three lists: the free records, the fish in the water
// around the angler (the hooked fish among them until it is landed) and the live well, heaviest
// first. Records never move; a list only threads them.
//
// 80 records cover the worst case: a restock places at most 54 fish (14 slots of abundance 99 give
// 42; the easy level's "at least 3 per slot" in the stocked block gives 54), the hooked fish is kept
// across a restock, and the rest (25) is room for the live well.
#pragma once

#include <array>

#include "fishing/fish_record.h"

constexpr int kFishPoolSize = 80;

class FishPool {
 public:
  FishPool();
  FishPool(const FishPool&) = delete;
  FishPool& operator=(const FishPool&) = delete;

  // A free record, cleared and in no list; nullptr when the pool is used up.
  FishRecord* Take();
  // Takes the record out of whichever list holds it (a landed fish leaving the water).
  void Unlink(FishRecord& fish);
  // Appends the record to the water list (out of its old list first).
  void PutInWater(FishRecord& fish);
  // Into the live well in descending weight order; a fish as heavy as one already there goes
  // after it.
  void PutInLiveWell(FishRecord& fish);
  // Out of its list, active cleared, onto the free list.
  void Return(FishRecord& fish);
  // Every record of the list back to the free list, except `keep` (the hooked fish).
  void ReturnAll(FishList list, const FishRecord* keep = nullptr);
  // Every record free again (a new game; tests).
  void Reset();

  // The list's first record; walk on with fish->next. Save next before returning a fish.
  FishRecord* First(FishList list) const;
  int Count(FishList list) const;
  // Whether the record is one of the pool's (a pointer from elsewhere is checked before use).
  bool Owns(const FishRecord* fish) const;

 private:
  struct Chain {
    FishRecord* head = nullptr;
    FishRecord* tail = nullptr;
    int count = 0;
  };
  Chain* ChainOf(FishList list);  // nullptr for kNone
  const Chain* ChainOf(FishList list) const;
  void Append(FishList list, FishRecord& fish);

  std::array<FishRecord, kFishPoolSize> records_{};
  Chain free_, water_, live_well_;
};

FishPool& ThePool();
