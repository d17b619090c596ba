#include "Quorl/quorl_core/load/script.hpp"

#include "Quorl/quorl_core/misc/error.hpp"
#include "Quorl/quorl_core/misc/value.hpp"

#include <lua.hpp>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <ctime>

namespace quorl {
namespace {

using Json = nlohmann::json;

constexpr int instructionsPerCheck = 100;

/// What a script may still use up. Nothing is given back, so making and dropping garbage is bounded too.
struct Allowance {
    explicit Allowance(std::size_t sourceLength)
        : instructions(10'000 + 2 * static_cast<std::int64_t>(sourceLength)),
          bytes(1'000'000 + 128 * static_cast<std::int64_t>(sourceLength)),
          resultSize(10'000 + 2 * static_cast<std::int64_t>(sourceLength)) {}

    std::int64_t instructions;
    std::int64_t bytes;
    /// Values and characters of the result, in which one table or text can stand many times.
    std::int64_t resultSize;
    /// Comparing two long texts is a single instruction, so counting alone does not bound the time.
    std::clock_t deadline = std::clock() + 2 * CLOCKS_PER_SEC;
};

void* allocate(void* allowance, void* block, std::size_t oldSize, std::size_t newSize) {
    if (newSize == 0) {
        std::free(block);
        return nullptr;
    }
    std::int64_t& bytes = static_cast<Allowance*>(allowance)->bytes;
    const std::size_t held = block ? oldSize : 0;
    if (newSize > held) {
        if (newSize - held > static_cast<std::size_t>(bytes))
            return nullptr;
        bytes -= static_cast<std::int64_t>(newSize - held);
    }
    return std::realloc(block, newSize);
}

Allowance& allowanceOf(lua_State* lua) {
    void* allowance = nullptr;
    lua_getallocf(lua, &allowance);
    return *static_cast<Allowance*>(allowance);
}

void countInstructions(lua_State* lua, lua_Debug*) {
    Allowance& allowance = allowanceOf(lua);
    allowance.instructions -= instructionsPerCheck;
    if (allowance.instructions < 0 || std::clock() > allowance.deadline)
        luaL_error(lua, "it runs too long");
}

void chargeResult(lua_State* lua, std::size_t size) {
    if ((allowanceOf(lua).resultSize -= static_cast<std::int64_t>(size)) < 0)
        throw Error("its result is too large");
}

std::string textAt(lua_State* lua, int index) {
    std::size_t length = 0;
    const char* text = lua_tolstring(lua, index, &length);
    chargeResult(lua, length);
    return {text, length};
}

// From here on Lua runs unprotected, so only calls that cannot raise a Lua error are made.
Json topToJson(lua_State* lua, int depth);

/// A table with text keys is an object; any other, the empty one included, is a list.
Json tableToJson(lua_State* lua, int depth) {
    constexpr int slotsPerLevel = 3;
    if (depth > maxNesting || !lua_checkstack(lua, slotsPerLevel))
        throw Error("its tables nest too deeply");
    Json object = Json::object();
    for (lua_pushnil(lua); lua_next(lua, -2); lua_pop(lua, 1)) {
        chargeResult(lua, 1);
        if (lua_type(lua, -2) == LUA_TSTRING)
            object.emplace(textAt(lua, -2), topToJson(lua, depth + 1));
    }
    if (!object.empty())
        return object;
    Json list = Json::array();
    for (lua_Integer position = 1; lua_rawgeti(lua, -1, position) != LUA_TNIL; ++position, lua_pop(lua, 1))
        list.push_back(topToJson(lua, depth + 1));
    lua_pop(lua, 1);
    return list;
}

Json topToJson(lua_State* lua, int depth) {
    switch (lua_type(lua, -1)) {
    case LUA_TBOOLEAN: return lua_toboolean(lua, -1) != 0;
    case LUA_TNUMBER: return lua_tonumber(lua, -1);
    case LUA_TSTRING: return textAt(lua, -1);
    case LUA_TTABLE: return tableToJson(lua, depth);
    default: throw Error("it yields something that is not data");
    }
}

} // namespace

Json evaluateDataScript(std::string_view source) {
    Allowance allowance(source.size());
    const std::unique_ptr<lua_State, decltype(&lua_close)> state(lua_newstate(allocate, &allowance), lua_close);
    lua_State* lua = state.get();
    if (!lua)
        throw std::bad_alloc();
    lua_sethook(lua, countInstructions, LUA_MASKCOUNT, instructionsPerCheck);
    if (luaL_loadbufferx(lua, source.data(), source.size(), "=line", "t") != LUA_OK ||
        lua_pcall(lua, 0, 1, 0) != LUA_OK)
        throw Error(lua_tostring(lua, -1));
    return topToJson(lua, 0);
}

} // namespace quorl
