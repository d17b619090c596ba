/*
 * Implements the values of properties, their tables and the reading of numbers from text. A
 * `Table` points to an ordered map that copies share. Reading goes through `entries`, which puts
 * an empty map in place of a null pointer; `set` and `subtable` go through `own`, which first
 * makes a private copy if the map has other owners. `KeyOrder` sorts the map, and `set` and `get`
 * use `isKey` to turn away keys that it cannot order.
 */
#include "Quorl/quorl_core/misc/value.hpp"

#include <fmt/core.h>

#include <charconv>
#include <cmath>

namespace quorl {
namespace {

template <class Key>
const Value& lookUp(const Table::Entries& entries, const Key& key) {
    // Static, because callers pass the result on by reference.
    static const Value nothing;
    const auto found = entries.find(key);
    return found == entries.end() ? nothing : found->second;
}

} // namespace

bool KeyOrder::operator()(const Value& left, const Value& right) const {
    // The index follows the order of the alternatives in `held`. The overloads for text below rely
    // on texts sorting behind booleans and numbers.
    if (left.held.index() != right.held.index())
        return left.held.index() < right.held.index();
    if (left.text())
        return *left.text() < *right.text();
    return left.number() ? left.number() < right.number() : left.boolean() < right.boolean();
}

bool KeyOrder::operator()(const Value& left, std::string_view right) const {
    return !left.text() || *left.text() < right;
}

bool KeyOrder::operator()(std::string_view left, const Value& right) const {
    return right.text() && left < *right.text();
}

Table::Table(std::initializer_list<std::pair<Value, Value>> entries) {
    for (const auto& [key, value] : entries)
        set(key, value);
}

Table Table::list(std::initializer_list<Value> values) {
    Table table;
    int position = 0;
    for (const Value& value : values)
        table.set(++position, value);
    return table;
}

const Value& Table::operator[](std::string_view key) const {
    return lookUp(entries(), key);
}

const Value& Table::operator[](int position) const {
    return get(position);
}

const Value& Table::get(const Value& key) const {
    // Not-a-number is neither below nor above any number, so the map would take it for equal to
    // its first number key. Looking in an empty map avoids that.
    return lookUp(key.isKey() ? entries() : Table().entries(), key);
}

void Table::set(Value key, Value value) {
    if (!key.isKey())
        return;
    // `value` is a copy, so a table stored in itself shares the old entries; `own` then sees a
    // second owner and detaches, which prevents a cycle.
    if (value.isNothing())
        own().erase(key);
    else
        own().insert_or_assign(std::move(key), std::move(value));
}

// The key must satisfy `isKey`. Changes made through the result do not pass through this table's
// `own`, so finish them before copying this table, or the copy will show them too.
Table& Table::subtable(const Value& key) {
    Value& slot = own()[key];
    if (!slot.table())
        slot = Table();
    return *slot.table();
}

int Table::length() const {
    int filled = 0;
    while (!get(filled + 1).isNothing())
        ++filled;
    return filled;
}

bool Table::empty() const {
    return entries().empty();
}

const Table::Entries& Table::entries() const {
    static const Entries none;
    return shared ? *shared : none;
}

bool Table::operator==(const Table& other) const {
    return entries() == other.entries();
}

Table::Entries& Table::own() {
    // A count of 0 means a table without entries of its own yet. Only this level is copied; the
    // tables inside go on sharing until they are changed themselves.
    if (shared.use_count() != 1)
        shared = std::make_shared<Entries>(entries());
    return *shared;
}

bool Value::isKey() const {
    return text() || boolean().has_value() || (number() && !std::isnan(*number()));
}

std::string Value::toString() const {
    if (text())
        return *text();
    // The sum of 0.1 and 0.2 gives "0.3", and 2.0 gives "2".
    if (number())
        return fmt::format("{:.14g}", *number());
    if (boolean().has_value())
        return isTruthy() ? "true" : "false";
    return table() ? "a table" : "nothing";
}

std::optional<double> toNumber(std::string_view text) {
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(blanks) - first + 1);

    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    // from_chars would also take "inf", "nan" and a second sign, which are texts here.
    if (text.empty() || !(isDigit(text.front()) || text.front() == '.'))
        return std::nullopt;
    const bool hexadecimal = text.starts_with("0x") || text.starts_with("0X");
    // `from_chars` takes no "0x", so it is cut off here. The digit check shuts out the point and
    // the exponent that its hexadecimal format would accept: "0x1F" is 31, but "0x1p4" is no
    // number.
    if (hexadecimal) {
        text.remove_prefix(2);
        if (text.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos)
            return std::nullopt;
    }

    double number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] =
        std::from_chars(text.data(), end, number, hexadecimal ? std::chars_format::hex : std::chars_format::general);
    // Left-over characters, as in "12px", and values out of range, as in "1e999", both make the
    // text no number.
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return negative ? -number : number;
}

} // namespace quorl
