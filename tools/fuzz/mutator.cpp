// Changing bytes at random nearly always breaks a JSON file before the engine sees it, so most changes are made to
// one value of the parsed file instead.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <random>

// Supplied by libFuzzer: changes the bytes in place and returns their new size, at most `maxSize`.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* bytes, std::size_t size, std::size_t maxSize);

namespace {

using Json = nlohmann::json;

constexpr double oddNumbers[] = {0, 1, -1, 2, 0.01, 1e-9, 16, 1000, 32768, 1 << 20, 1e9, -1e9, 4294967295, 1e30, 1e308};
constexpr int maxDepth = 20;

std::string mutated(std::string text) {
    constexpr std::size_t roomToGrow = 32;
    const std::size_t size = text.size();
    // The change happens in place, so the room must exist beforehand: a string of 5 bytes is
    // offered as 37, and the second resize cuts it to what was used.
    text.resize(size + roomToGrow);
    text.resize(LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(text.data()), size, text.size()));
    return text;
}

/// False for a file that nests too deeply to be copied or written safely.
bool collect(Json& value, std::vector<Json*>& values, int depth = 0) {
    // These pointers hold only until the tree changes, so one parse serves for one change.
    values.push_back(&value);
    const auto collectInner = [&](Json& inner) { return collect(inner, values, depth + 1); };
    // The root has depth 0, and anything at depth 20 gives false, which stops the search and
    // leaves `values` incomplete.
    return depth < maxDepth && (!value.is_structured() || std::all_of(value.begin(), value.end(), collectInner));
}

// `other` is a copy because the value picked may be `value` itself, or contain it or lie within
// it.
void mutateValue(Json& value, Json other, std::minstd_rand& random) {
    const double odd = oddNumbers[random() % std::size(oddNumbers)];
    const bool heads = random() % 2 == 0;
    // One time in sixteen the type may change too. Otherwise booleans, nulls and empty containers
    // stay as they are.
    if (random() % 16 == 0) {
        value = std::move(other);
    } else if (value.is_number()) {
        value = heads ? odd : static_cast<double>(random() % 100);
    } else if (value.is_string()) {
        // The second choice puts a number into a string, such as "16.0".
        value = heads ? mutated(value.get<std::string>()) : Json(odd).dump();
    } else if (value.is_structured() && !value.empty()) {
        const auto member = std::next(value.begin(), static_cast<std::ptrdiff_t>(random() % value.size()));
        // Arrays are taken first because `key` is valid for objects alone. `emplace` changes
        // nothing when the mutated key already exists.
        if (heads && value.is_array())
            value.push_back(Json(*member));
        else if (heads)
            value.emplace(mutated(member.key()), Json(*member));
        else if (value.is_object() && other.is_object())
            value.update(other);
        else
            value.erase(member);
    }
}

} // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* bytes, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
    std::minstd_rand random(seed);
    // With false as the last argument a syntax error gives a discarded value, not an exception.
    // That is no object, so the bytes are mutated directly below.
    Json file = Json::parse(bytes, bytes + size, nullptr, false);
    std::vector<Json*> values;
    if (!file.is_object() || !collect(file, values) || random() % 10 == 0)
        return LLVMFuzzerMutate(bytes, size, maxSize);

    // `collect` stores the root first, so there is always a value to pick.
    Json& value = *values[random() % values.size()];
    mutateValue(value, *values[random() % values.size()], random);
    // Mutated strings may no longer be valid UTF-8, on which a strict `dump` would throw.
    const std::string text = file.dump(-1, ' ', false, Json::error_handler_t::replace);
    // Nothing has been written to `bytes` yet, so the old size returns the input unchanged.
    if (text.size() > maxSize)
        return size;
    std::copy(text.begin(), text.end(), bytes);
    return text.size();
}
