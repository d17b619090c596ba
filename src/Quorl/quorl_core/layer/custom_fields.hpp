#pragma once

#include "Quorl/quorl_core/misc/value.hpp"
#include "stage/display_object.hpp"

namespace quorl {

/// The custom properties of something that was built from a map file.
struct CustomFields {
    /// Those without a prefix. One that names a real field, such as `x`, `name` or `bodyType`, has also set that
    /// field; later changes to either do not reach the other.
    Table fields;
    /// Those with the prefix "props:".
    Table props;
};

/// Sets each real field of the object, or of its body, that `fields` names. A value of the wrong kind is an error.
void applyFields(stage::DisplayObject& object, const Table& fields);

// The value of the field `key` as the kind that it has to be.
double numberField(std::string_view key, const Value& value);
std::size_t choiceField(std::string_view key, const Value& value, std::initializer_list<std::string_view> choices);

/// The finite number under `key`, or `fallback` when there is nothing.
double numberOr(const Table& fields, std::string_view key, double fallback);

} // namespace quorl
