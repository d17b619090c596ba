#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace quorl {

class Value;

/// How deep the tables that come from a map file may nest. It keeps every recursion over them shallow.
constexpr int maxNesting = 64;

/// Orders booleans before numbers before texts, and finds a text key without making a `Value` of it.
struct KeyOrder {
    using is_transparent = void;
    bool operator()(const Value& left, const Value& right) const;
    bool operator()(const Value& left, std::string_view right) const;
    bool operator()(std::string_view left, const Value& right) const;
};

/// Values under boolean, number or text keys; a list has the keys 1, 2, 3 and so on.
/// Copies are independent, and cheap: they share their entries until one of them is changed.
class Table {
public:
    using Entries = std::map<Value, Value, KeyOrder>;

    Table() = default;
    Table(std::initializer_list<std::pair<Value, Value>> entries);
    static Table list(std::initializer_list<Value> values);

    /// The value under a key; nothing when there is none.
    const Value& operator[](std::string_view key) const;
    const Value& operator[](int position) const;
    const Value& get(const Value& key) const;

    /// Storing nothing removes the key. What cannot be a key (see `Value::isKey`) is ignored.
    void set(Value key, Value value);
    /// The table under a key, for changing it. Anything else that stands there is replaced by an empty table.
    Table& subtable(const Value& key);

    /// The number of filled positions 1, 2, 3 ... before the first gap.
    int length() const;
    bool empty() const;
    const Entries& entries() const;
    bool operator==(const Table& other) const;

private:
    Entries& own();

    std::shared_ptr<Entries> shared;
};

/// What a custom property can hold: nothing, a boolean, a number, a text or a table.
class Value {
public:
    Value() = default;
    Value(bool value) : held(value) {}
    Value(int value) : held(static_cast<double>(value)) {}
    Value(double value) : held(value) {}
    Value(const char* value) : held(std::string(value)) {}
    Value(std::string value) : held(std::move(value)) {}
    Value(Table value) : held(std::move(value)) {}

    bool isNothing() const { return std::holds_alternative<std::monostate>(held); }
    /// Everything but nothing and false counts as true.
    bool isTruthy() const { return boolean().value_or(!isNothing()); }
    /// Booleans, texts, and numbers other than not-a-number.
    bool isKey() const;

    std::optional<bool> boolean() const { return copyOf<bool>(); }
    std::optional<double> number() const { return copyOf<double>(); }
    const std::string* text() const { return std::get_if<std::string>(&held); }
    const Table* table() const { return std::get_if<Table>(&held); }
    Table* table() { return std::get_if<Table>(&held); }

    /// For messages and for joining: a text as it is, a number with up to 14 significant digits.
    std::string toString() const;
    bool operator==(const Value& other) const = default;

private:
    friend KeyOrder;

    template <class T>
    std::optional<T> copyOf() const {
        const T* value = std::get_if<T>(&held);
        return value ? std::optional(*value) : std::nullopt;
    }

    std::variant<std::monostate, bool, double, std::string, Table> held;
};

/// Reads a decimal number, or a hexadecimal one after "0x", with an optional sign and blanks around it.
std::optional<double> toNumber(std::string_view text);

/// The characters that count as white space, whatever the locale.
constexpr std::string_view blanks = " \t\n\v\f\r";

constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace quorl
