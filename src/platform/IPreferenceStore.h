#pragma once

#include <string>

namespace sk::platform {

// Persistent key-value store of integers, floats and texts (the player's progress and
// settings). A write is visible to every later read at once; implementations decide
// when it reaches disk but never lose it at exit.
class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;

    // Reads the integer stored under key, or defaultValue when the key is missing
    // or holds another type.
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    // Reads the float stored under key, or defaultValue when missing or of another type.
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
    // Reads the text stored under key, or defaultValue when missing or of another type.
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = {}) const = 0;

    // Writes an integer under key, replacing any value of any type.
    virtual void SetInt(const std::string& key, int value) = 0;
    // Writes a float under key, replacing any value of any type.
    virtual void SetFloat(const std::string& key, float value) = 0;
    // Writes a text under key, replacing any value of any type.
    virtual void SetString(const std::string& key, const std::string& value) = 0;

    // Whether any value is stored under key.
    virtual bool HasKey(const std::string& key) const = 0;
    // Removes the value under key, if any.
    virtual void DeleteKey(const std::string& key) = 0;
    // Removes every key.
    virtual void DeleteAll() = 0;
    // Makes every write so far durable; called at the end of a frame and at exit.
    virtual void Flush() = 0;
};

} // namespace sk::platform
