/*
 * Typed getters and setters come down to four raw backend operations. A getter hands the result of
 * Read to ReadAs, which settles missing keys and mismatched types in one place; a setter goes
 * through Store, which writes first and then tells the listener. Deletes go straight to the
 * backend, so the listener hears nothing of them.
 */
#include "platform/store/key_value_store.h"

#include <charconv>
#include <utility>

namespace wm {

namespace {

template <typename T>
T ReadAs(const std::optional<StoreValue>& stored, T def) {
  if (stored) {
    // Types are never converted: an int 3 asked for as a float gives def, not 3.0.
    if (const T* value = std::get_if<T>(&*stored)) return *value;
  }
  return def;
}

std::string FloatText(float value) {
  char buffer[32];
  // The shortest form of a float fits well within 32 characters. to_chars writes no terminator, so
  // the string is built up to result.ptr.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string StoreValueText(const StoreValue& value) {
  if (const auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
  if (const auto* f = std::get_if<float>(&value)) return FloatText(*f);
  return std::get<std::string>(value);
}

bool KeyValueStore::HasKey(const std::string& key) const { return Read(key).has_value(); }

int32_t KeyValueStore::GetInt(const std::string& key, int32_t def) const { return ReadAs<int32_t>(Read(key), def); }

void KeyValueStore::SetInt(const std::string& key, int32_t value) { Store(key, value); }

float KeyValueStore::GetFloat(const std::string& key, float def) const { return ReadAs<float>(Read(key), def); }

void KeyValueStore::SetFloat(const std::string& key, float value) { Store(key, value); }

std::string KeyValueStore::GetString(const std::string& key, const std::string& def) const {
  return ReadAs<std::string>(Read(key), def);
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) { Store(key, value); }

void KeyValueStore::DeleteKey(const std::string& key) { Erase(key); }

void KeyValueStore::DeleteAll() { EraseAll(); }

void KeyValueStore::SetListener(StoreSetListener listener) { listener_ = std::move(listener); }

void KeyValueStore::Store(const std::string& key, StoreValue value) {
  Write(key, value);  // throws on failure, so the listener only hears of real writes
  if (listener_) listener_(key, StoreValueText(value));
}

}  // namespace wm
