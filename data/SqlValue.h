// One value bound to or read from an SQL statement: null, a whole number, a
// real number or a text. Every value the game puts into a statement travels
// as one of these parameters, never as part of the SQL text.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace game {

using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string>;

}  // namespace game
