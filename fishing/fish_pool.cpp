/*
 * Hands out fish records from a fixed store and tracks them in linked lists: free, water and live
 * well. The links lie in the records themselves, so a fish can be in one list at a time, and
 * moving it means Unlink before it is added elsewhere. Nothing is allocated or freed on the way.
 */
#include "fishing/fish_pool.h"

FishPool::FishPool() { Reset(); }

FishPool::Chain* FishPool::ChainOf(FishList list) {
  return const_cast<Chain*>(static_cast<const FishPool*>(this)->ChainOf(list));
}

const FishPool::Chain* FishPool::ChainOf(FishList list) const {
  switch (list) {
    case FishList::kFree:
      return &free_;
    case FishList::kWater:
      return &water_;
    case FishList::kLiveWell:
      return &live_well_;
    case FishList::kNone:
      break;
  }
  return nullptr;
}

// The fish must be in no list, and `list` must be a real one: kNone has no chain to dereference.
void FishPool::Append(FishList list, FishRecord& fish) {
  Chain& chain = *ChainOf(list);
  fish.prev = chain.tail;
  fish.next = nullptr;
  (chain.tail ? chain.tail->next : chain.head) = &fish;
  chain.tail = &fish;
  fish.list = list;
  ++chain.count;
}

void FishPool::Unlink(FishRecord& fish) {
  if (fish.list == FishList::kNone) return;
  Chain& chain = *ChainOf(fish.list);
  (fish.prev ? fish.prev->next : chain.head) = fish.next;
  (fish.next ? fish.next->prev : chain.tail) = fish.prev;
  fish.next = fish.prev = nullptr;
  fish.list = FishList::kNone;
  --chain.count;
}

FishRecord* FishPool::Take() {
  FishRecord* fish = free_.head;
  if (!fish) return nullptr;
  // Unlinked before the record is wiped, because wiping overwrites the links its neighbours depend
  // on.
  Unlink(*fish);
  *fish = FishRecord{};
  return fish;
}

void FishPool::PutInWater(FishRecord& fish) {
  Unlink(fish);
  Append(FishList::kWater, fish);
}

// Keeps the live well sorted, heaviest first, with equal weights in order of arrival: a 20 put
// into 30, 20, 10 lands just before the 10.
void FishPool::PutInLiveWell(FishRecord& fish) {
  Unlink(fish);
  FishRecord* after = live_well_.head;
  while (after && after->weight >= fish.weight) after = after->next;
  if (!after) {
    Append(FishList::kLiveWell, fish);
    return;
  }
  fish.next = after;
  fish.prev = after->prev;
  (after->prev ? after->prev->next : live_well_.head) = &fish;
  after->prev = &fish;
  fish.list = FishList::kLiveWell;
  ++live_well_.count;
}

void FishPool::Return(FishRecord& fish) {
  Unlink(fish);
  fish.active = 0;
  // Take uses the head, so a record returned to the tail is reused last.
  Append(FishList::kFree, fish);
}

void FishPool::ReturnAll(FishList list, const FishRecord* keep) {
  // Returning free fish would move each to the tail of the list being walked, and with two or more
  // the walk would not end.
  if (list == FishList::kFree || list == FishList::kNone) return;
  for (FishRecord* fish = ChainOf(list)->head; fish;) {
    // Read before Return, which changes the fish's links.
    FishRecord* next = fish->next;
    if (fish != keep) Return(*fish);
    fish = next;
  }
}

void FishPool::Reset() {
  // Emptying the chains first matters: the records are then appended afresh without following old
  // links. Fish pointers held from before now refer to free records.
  free_ = water_ = live_well_ = Chain{};
  for (FishRecord& fish : records_) {
    fish = FishRecord{};
    Append(FishList::kFree, fish);
  }
}

FishRecord* FishPool::First(FishList list) const {
  const Chain* chain = ChainOf(list);
  return chain ? chain->head : nullptr;
}

int FishPool::Count(FishList list) const {
  const Chain* chain = ChainOf(list);
  return chain ? chain->count : 0;
}

bool FishPool::Owns(const FishRecord* fish) const {
  return fish >= records_.data() && fish < records_.data() + records_.size();
}

FishPool& ThePool() {
  static FishPool pool;
  return pool;
}
