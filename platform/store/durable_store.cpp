#include "platform/store/durable_store.h"

#include <chrono>
#include <thread>
#include <utility>

#include "platform/store/store_error.h"

namespace wm {

namespace {

// Failures that may pass by themselves (another writer, a disk that gets room, a passing
// I/O fault) are tried again after a short wait; the others (a read-only file) are not.
bool Transient(int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
    case SQLITE_IOERR: return true;
    default: return false;
  }
}

// Three tries, 10 and 40 ms apart: a level's end waits at most about 50 ms on a bad disk.
constexpr int kTries = 3;

template <class F>
bool WithRetries(F&& op, std::string& why) {
  for (int attempt = 0, waitMs = 10; attempt < kTries; ++attempt, waitMs *= 4) {
    try {
      op();
      return true;
    } catch (const StoreError& e) {
      why = e.what();
      if (!Transient(e.code()) || attempt + 1 == kTries) return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
  }
  return false;
}

}  // namespace

DurableStore::DurableStore(SqliteOpener open, StoreErrorSink warn, std::unique_ptr<DataDirLock> lock)
    : open_(std::move(open)), warn_(std::move(warn)), lock_(std::move(lock)) {
  TryOpen();
  if (!file_ && open_)
    Warn("store unavailable, keeping values in memory for now (saved once it opens): " + openFailure_);
}

DurableStore::~DurableStore() {
  if (pending_.empty() && !clearPending_) return;
  warn_ = nullptr;  // whoever listened may be gone by now
  Flush();
}

void DurableStore::Warn(const std::string& message) const {
  if (warn_) warn_(message);
}

void DurableStore::TryOpen() {
  if (file_ || !open_) return;
  try {
    file_ = open_();
    unread_.clear();
  } catch (const StoreError& e) {
    openFailure_ = e.what();
  }
}

std::optional<StoreValue> DurableStore::Read(const std::string& key) const {
  if (auto it = pending_.find(key); it != pending_.end()) return it->second.value;
  if (clearPending_ || !file_) return std::nullopt;
  std::string why;
  std::optional<StoreValue> value;
  if (WithRetries([&] { value = file_->Read(key); }, why)) return value;
  // Unknown is not "missing": what the game writes under this key now must not replace
  // what the file holds.
  if (unread_.insert(key).second) Warn("cannot read \"" + key + "\" from the store: " + why);
  return std::nullopt;
}

void DurableStore::Put(const std::string& key, std::optional<StoreValue> value) {
  const bool blind = !file_ || unread_.count(key) > 0;
  pending_[key] = Pending{std::move(value), blind};
  Flush();
}

void DurableStore::Write(const std::string& key, const StoreValue& value) { Put(key, value); }

void DurableStore::Erase(const std::string& key) { Put(key, std::nullopt); }

void DurableStore::EraseAll() {
  pending_.clear();
  unread_.clear();
  clearPending_ = true;
  Flush();
}

bool DurableStore::FlushOne(const std::string& key, const Pending& p, std::string& why) {
  return WithRetries(
      [&] {
        if (p.blind && file_->Read(key)) return;  // the file's own value wins
        if (p.value) file_->Write(key, *p.value);
        else file_->Erase(key);
      },
      why);
}

void DurableStore::Flush() {
  TryOpen();
  std::string why = openFailure_;
  bool ok = file_ != nullptr;
  if (ok && clearPending_) {
    ok = WithRetries([&] { file_->EraseAll(); }, why);
    if (ok) clearPending_ = false;
  }
  for (auto it = pending_.begin(); ok && it != pending_.end();) {
    if (!FlushOne(it->first, it->second, why)) {
      ok = false;
      break;
    }
    it = pending_.erase(it);
  }
  if (!ok && !unsaved_ && open_) {
    unsaved_ = true;
    Warn("progress could not be saved (" + why + "); it is kept for this session and saved again at the next change");
  } else if (ok && unsaved_) {
    unsaved_ = false;
    Warn("progress is saved again");
  }
}

}  // namespace wm
