#include "stage/json_parser.hpp"

#include <vector>

namespace stage {
namespace {

using Json = nlohmann::json;

/// What the allocator takes for a block: a header of 8 bytes, rounded up to 16, and no less than 32.
constexpr std::uintmax_t heapBlock(std::uintmax_t bytes) {
    return std::max<std::uintmax_t>(32, (bytes + 8 + 15) / 16 * 16);
}

/// A string's own block, and its characters where they do not fit in it.
std::uintmax_t heapOf(const std::string& text) {
    constexpr std::size_t heldInPlace = 15;
    return text.size() > heldInPlace ? heapBlock(text.size() + 1) : 0;
}

/// An object's entry is a node of a tree that holds its key and its value.
constexpr std::uintmax_t entryBytes = heapBlock(4 * sizeof(void*) + sizeof(std::string) + sizeof(Json));
/// A list's item is one value in a block that doubles as it grows: where it has just grown, the block holds room for
/// twice as many values as the list has.
constexpr std::uintmax_t itemBytes = 2 * sizeof(Json);

/// Builds the tree from the parser's events, as the library's own parse would, within a depth and a budget.
class Builder final : public nlohmann::json_sax<Json> {
public:
    Builder(Json& root, int deepest, MemoryBudget& budget) : root(root), deepest(deepest), budget(budget) {}

    bool null() override { return add(nullptr); }
    bool boolean(bool value) override { return add(value); }
    bool number_integer(number_integer_t value) override { return add(value); }
    bool number_unsigned(number_unsigned_t value) override { return add(value); }
    bool number_float(number_float_t value, const string_t&) override { return add(value); }
    bool string(string_t& value) override {
        return isLeftOut() || (budget.take(heapBlock(sizeof(string_t)) + heapOf(value)) && add(std::move(value)));
    }
    bool binary(binary_t& value) override {
        return isLeftOut() ||
               (budget.take(heapBlock(sizeof(binary_t)) + heapBlock(value.size())) && add(std::move(value)));
    }

    bool start_object(std::size_t) override { return enter(Json::value_t::object, heapBlock(sizeof(Json::object_t))); }
    bool key(string_t& name) override {
        if (isLeftOut())
            return true;
        if (!budget.take(entryBytes + heapOf(name)))
            return false;
        slot = &(*open.back()->get_ptr<Json::object_t*>())[std::move(name)];
        return true;
    }
    bool end_object() override { return leave(); }

    bool start_array(std::size_t) override { return enter(Json::value_t::array, heapBlock(sizeof(Json::array_t))); }
    bool end_array() override { return leave(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) override { return false; }

    bool wasCut() const { return cut; }

private:
    /// Whether the value that comes next is nested too deep to be kept.
    bool isLeftOut() {
        cut = cut || depth > deepest;
        return depth > deepest;
    }

    /// Puts a value where the parse has come to: the root, the slot of the last key, or the end of a list.
    Json* place(Json&& value) {
        if (open.empty())
            return &(root = std::move(value));
        if (auto* list = open.back()->get_ptr<Json::array_t*>())
            return &list->emplace_back(std::move(value));
        return &(*slot = std::move(value));
    }

    bool add(Json&& value) {
        if (isLeftOut())
            return true;
        if (!open.empty() && open.back()->is_array() && !budget.take(itemBytes))
            return false;
        place(std::move(value));
        return true;
    }

    bool enter(Json::value_t type, std::uintmax_t bytes) {
        if (isLeftOut()) {
            ++depth;
            return true;
        }
        if (!budget.take(bytes + (!open.empty() && open.back()->is_array() ? itemBytes : 0)))
            return false;
        open.push_back(place(Json(type)));
        ++depth;
        return true;
    }

    /// The kept arrays and objects are the outer ones, so the one that closes is kept where as many are open.
    bool leave() {
        if (static_cast<int>(open.size()) == depth--)
            open.pop_back();
        return true;
    }

    Json& root;
    const int deepest;
    MemoryBudget& budget;
    /// The arrays and objects that the parse is in, outermost first, as far as they are kept.
    std::vector<Json*> open;
    Json* slot = nullptr;
    int depth = 0;
    bool cut = false;
};

} // namespace

ParsedJson parseJson(std::string_view text, int deepest, MemoryBudget& budget) {
    ParsedJson parsed;
    Builder builder(parsed.tree, deepest, budget);
    bool isWhole = false;
    try {
        isWhole = Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (...) {
        takeApart(parsed.tree);
        throw;
    }
    parsed.isCut = builder.wasCut();
    parsed.isOverBudget = budget.isSpent();
    if (!isWhole) {
        takeApart(parsed.tree);
        parsed.tree = nullptr;
    }
    return parsed;
}

void takeApart(Json& tree) noexcept {
    if (auto* list = tree.get_ptr<Json::array_t*>())
        for (Json& branch : *list)
            takeApart(branch);
    else if (auto* object = tree.get_ptr<Json::object_t*>())
        for (auto& [key, branch] : *object)
            takeApart(branch);
    tree.clear();
}

} // namespace stage
