#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sk {

// Walks the saved fields of a SaveData component. A component lists each saved field once,
// by its own name, in VisitSavedFields; a field it does not list is not saved.
class SaveFieldVisitor {
public:
    virtual ~SaveFieldVisitor() = default;

    virtual void Field(std::string_view name, std::int32_t& value) = 0;
    virtual void Field(std::string_view name, std::int64_t& value) = 0;
    virtual void Field(std::string_view name, float& value) = 0;
    virtual void Field(std::string_view name, double& value) = 0;
    virtual void Field(std::string_view name, bool& value) = 0;
    virtual void Field(std::string_view name, std::string& value) = 0;
    virtual void Field(std::string_view name, std::vector<std::int32_t>& value) = 0;
    virtual void Field(std::string_view name, glm::vec3& value) = 0;
};

} // namespace sk
