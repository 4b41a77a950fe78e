#pragma once

// The per-install key-value store: small typed values by key that survive restarts
// (level progress, the rating flag). The public calls are fixed here; a backend only
// supplies raw reads and writes, so every backend agrees on defaults and type rules.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace wm {

/// A stored value with its type: 32-bit integer, float or text.
using StoreValue = std::variant<int32_t, float, std::string>;

/// The text form of a value as the set listener gets it (ints in decimal, floats in the
/// shortest form that reads back exactly, texts as they are).
std::string StoreValueText(const StoreValue& value);

/// Called after each successful Set*: the key and the text form of the value written.
using StoreSetListener = std::function<void(const std::string& key, const std::string& valueText)>;

/// Per-install key-value store. A missing key, or a key holding another type than the one
/// asked for, reads the default. Not thread-safe: the engine calls it from its one thread.
class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  /// True if the key holds a value of any type.
  bool HasKey(const std::string& key) const;

  /// The integer under key; `def` (0) when missing or not an integer.
  int32_t GetInt(const std::string& key, int32_t def = 0) const;
  /// Stores an integer under key, replacing any value of any type.
  void SetInt(const std::string& key, int32_t value);

  /// The float under key; `def` (0) when missing or not a float.
  float GetFloat(const std::string& key, float def = 0.0f) const;
  /// Stores a float under key, replacing any value of any type.
  void SetFloat(const std::string& key, float value);

  /// The text under key; `def` ("") when missing or not a text.
  std::string GetString(const std::string& key, const std::string& def = "") const;
  /// Stores a text under key, replacing any value of any type.
  void SetString(const std::string& key, const std::string& value);

  /// Removes the key; nothing happens if it is missing.
  void DeleteKey(const std::string& key);
  /// Removes every key.
  void DeleteAll();
  /// Flushes pending writes; a no-op for backends where each write is durable on return.
  virtual void Save() {}

  /// Sets (or, with an empty function, clears) the observer of successful writes.
  void SetListener(StoreSetListener listener);

 protected:
  /// The value under key with its type, or nothing if the key is missing.
  virtual std::optional<StoreValue> Read(const std::string& key) const = 0;
  /// Stores value under key; throws StoreError if the write did not happen.
  virtual void Write(const std::string& key, const StoreValue& value) = 0;
  /// Removes key if present.
  virtual void Erase(const std::string& key) = 0;
  /// Removes every key.
  virtual void EraseAll() = 0;

 private:
  void Store(const std::string& key, StoreValue value);

  StoreSetListener listener_;
};

}  // namespace wm
