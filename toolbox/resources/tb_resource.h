// The base of every loaded Toolbox resource: registered under the full path of the file it
// came from, shared by reference count, and kept alive while locked.
//
// The loading pattern of every loader:
//   if (auto* found = TBFindResource<TBText>(name)) { found->AddReference(1); return found; }
//   auto* object = new TBText(...);
//   object->RegisterName(name);               // reference count 1
//   if (!object->Load(...)) { object->Release(); return nullptr; }
//
// Used from the user-interface thread only.
#pragma once

#include <string>
#include <string_view>

// Kinds tell resource classes apart when one is found by name.
enum TBResourceKind : int {
  kTBKindText = 56,
  kTBKindBitmapTable = 64,
  kTBKindAnim = 84,
  kTBKindFont = 2116,
};

class TBResource {
 public:
  explicit TBResource(int kind) : kind_(kind) {}
  virtual ~TBResource() = default;
  TBResource(const TBResource&) = delete;
  TBResource& operator=(const TBResource&) = delete;

  // Drops one reference; with no reference and no lock left the object leaves the list and
  // is deleted (the subclass's destructor frees its data). Returns 1 when it was deleted.
  // Releasing an object that was never registered is a fatal error.
  virtual int Release();

  // Adds one reference and makes the object findable by the file's full path.
  void RegisterName(std::string_view file_name);
  // The registered object of that full path (newest first), or none; check its kind.
  static TBResource* FindByName(std::string_view file_name);
  // Every registered object is deleted, whatever its counts: at program end and in tests.
  static void DestroyAll();

  int AddReference(int n);  // the new count, never below 0
  int Lock(int n);          // the new lock count, never below 0; may delete the object
  std::string FullName() const;

  int kind() const { return kind_; }
  int references() const { return references_; }
  int locks() const { return locks_; }

 private:
  void Unlink();
  void DropNames();

  int kind_;
  int references_ = 0;
  int locks_ = 0;
  int file_name_id_ = 0;
  int directory_id_ = 0;
  bool linked_ = false;
};

// FindByName for one class, by its kind.
template <class T>
T* TBFindResource(std::string_view file_name) {
  TBResource* found = TBResource::FindByName(file_name);
  return found && found->kind() == T::kKind ? static_cast<T*>(found) : nullptr;
}
