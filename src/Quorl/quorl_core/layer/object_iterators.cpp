/*
 * Searches the objects of a layer that are built at the moment. A search runs its filter at once
 * and notes only the indices of the matches. The iterator looks each object up again when it is
 * asked for it, so it does not return objects that were first built after the search.
 */
#include "Quorl/quorl_core/layer/objectlayer.hpp"

#include <regex>

namespace quorl {

ObjectIterator::ObjectIterator(stage::Handle<ObjectLayer> layer, std::vector<int> indices)
    : layer(std::move(layer)), indices(std::move(indices)) {}

// A null ends the iteration for good. With indices 2, 5 and 7, if object 5 has been erased by the
// second call, that call returns null and 7 is not reached.
ObjectRef ObjectIterator::next() {
    ObjectRef found = position < indices.size() ? layer->object(indices[position]) : nullptr;
    position = found ? position + 1 : indices.size();
    return found;
}

// Takes what is left of the iteration. The references keep the objects alive even if a caller's
// loop erases them.
std::vector<ObjectRef> ObjectIterator::list() {
    std::vector<ObjectRef> rest;
    while (ObjectRef found = next())
        rest.push_back(std::move(found));
    return rest;
}

ObjectIterator ObjectLayer::objects() {
    return _newIterator([](const MapObject&) { return true; });
}

ObjectIterator ObjectLayer::nameIs(std::string_view objectName) {
    return _literalIterator(objectName, &MapObject::_name);
}

ObjectIterator ObjectLayer::typeIs(std::string_view objectType) {
    return _literalIterator(objectType, &MapObject::_type);
}

ObjectIterator ObjectLayer::objTypeIs(ObjType objType) {
    return _newIterator([&](const MapObject& built) { return built._objType == objType; });
}

// The filter is used only during this call, so it may capture the caller's locals by reference.
ObjectIterator ObjectLayer::_newIterator(const Filter& filter) {
    std::vector<int> indices;
    for (const ObjectData& data : datas)
        if (data.constructedObject && filter(*data.constructedObject))
            indices.push_back(data.objectIndex);
    return {*this, std::move(indices)};
}

ObjectIterator ObjectLayer::_literalIterator(std::string_view value, std::string MapObject::*field) {
    return _newIterator([&](const MapObject& built) { return built.*field == value; });
}

// The pattern may match any part of the text: "tree" also finds "oaktree1". A malformed one throws
// before the search starts.
ObjectIterator ObjectLayer::_matchIterator(const std::string& pattern, std::string MapObject::*field) {
    const std::regex expression(pattern);
    return _newIterator([&](const MapObject& built) { return std::regex_search(built.*field, expression); });
}

} // namespace quorl
