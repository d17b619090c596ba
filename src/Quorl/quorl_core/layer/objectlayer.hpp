#pragma once

#include "Quorl/quorl_core/layer/layer.hpp"
#include "Quorl/quorl_core/layer/listeners.hpp"
#include "Quorl/quorl_core/layer/object_data.hpp"
#include "Quorl/quorl_core/misc/cell_map.hpp"

#include <unordered_map>

namespace quorl {

/// Which two corners of an object an erase looks at.
enum class Side { right, left, up, down };

/// Cells to erase, and the side of the objects that they take.
struct SideRange {
    CellRange range;
    Side side;
};

/// The editor's name or the editor's type of an object.
enum class ObjectKey { name, type };

struct ObjectEvent {
    MapObject& object;
    DrawEvent name;
};

class ObjectLayer;

/// Walks over the built objects that matched when it was made, in file order.
class ObjectIterator {
public:
    ObjectIterator(stage::Handle<ObjectLayer> layer, std::vector<int> indices);

    /// Null after the last one, and from the first one on that has been erased in the meantime.
    ObjectRef next();
    /// All that are left.
    std::vector<ObjectRef> list();

private:
    stage::Handle<ObjectLayer> layer;
    std::vector<int> indices;
    std::size_t position = 0;
};

/// The ellipses, polygons, polylines, tile objects and rectangles of a map. They are built when drawn and removed when
/// erased. Without object culling all exist from the start: the rotated ones first, then the others, in file order.
class ObjectLayer : public Layer {
public:
    static constexpr LayerType type = LayerType::object;
    using Listener = std::function<void(const ObjectEvent&)>;
    using Filter = std::function<bool(const MapObject&)>;

    ObjectLayer(stage::Stage& stage, std::shared_ptr<MapContext> shared, const LayerEntry& entry);

    /// Null when there is none, or it is not built. Of several with one name, the one built last.
    ObjectRef object(std::string_view objectName) const;
    /// By its position in the file's list, from 1.
    ObjectRef object(int objectIndex) const;
    /// For an object that the game cannot do without: it is an error unless it is built, as a display object.
    stage::DisplayObject& displayObject(std::string_view objectName) const;

    ObjectIterator objects();
    ObjectIterator nameIs(std::string_view objectName);
    ObjectIterator typeIs(std::string_view objectType);
    ObjectIterator objTypeIs(ObjType objType);
    /// The pattern is an ECMAScript regular expression, which may match anywhere.
    ObjectIterator nameMatches(const std::string& pattern) { return _matchIterator(pattern, &MapObject::_name); }
    ObjectIterator typeMatches(const std::string& pattern) { return _matchIterator(pattern, &MapObject::_type); }
    ObjectIterator _newIterator(const Filter& filter);
    ObjectIterator _literalIterator(std::string_view value, std::string MapObject::*field);
    ObjectIterator _matchIterator(const std::string& pattern, std::string MapObject::*field);
    /// Built or not.
    std::span<const ObjectData> objectDatas() const { return datas; }

    /// A "drawn" listener hears at once of the objects that are built already.
    void addObjectListener(ObjectKey kind, const std::string& value, DrawEvent event, Listener listener);

    /// Builds the objects that have a corner in these cells, except those that `erasedNext` would take again at once.
    /// That list is read for each object afresh, since a listener may change it.
    void draw(int x1, int x2, int y1, int y2, Source source = {}, const std::vector<SideRange>& erasedNext = {});
    /// Erases the objects that have a corner of the given side in these cells.
    void erase(int x1, int x2, int y1, int y2, Side side, Source source = {});

    void _buildAllObjectDatas();
    void _buildAllObjects();

    /// Tells the "erased" listeners of every built object first.
    void destroy() override;

protected:
    void release() override;

private:
    /// Something for each corner of an object: top-left, top-right, bottom-left, bottom-right.
    template <class T>
    struct Corners {
        T lt, rt, lb, rb;
    };
    /// The objects whose corners lie in one cell.
    using Cornered = Corners<std::vector<ObjectData*>>;

    Corners<Cell> cornersOf(const ObjectData& data) const;
    bool isErasedBy(const ObjectData& data, const std::vector<SideRange>& erases) const;
    const CellMap<Cornered>& grid();
    void build(ObjectData& data, Source source);
    void unbuild(ObjectData& data, Source source);
    void notify(MapObject& built, DrawEvent event) const;

    const std::vector<ObjectEntry>& entries;
    std::vector<ObjectData> datas;
    std::unordered_map<std::string_view, int> indexByName;
    std::optional<CellMap<Cornered>> cornersByCell;
    Listeners<std::string, ObjectEvent> nameListeners, typeListeners;
};

} // namespace quorl
