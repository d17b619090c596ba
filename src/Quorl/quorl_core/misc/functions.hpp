#pragma once

#include "Quorl/quorl_core/load/map_data.hpp"
#include "Quorl/quorl_core/misc/value.hpp"

#include <span>

namespace quorl {

MapStats getMapStats(const MapData& data);

/// The folders of a map's path. The first name with a dot after its first character counts as the file's.
DirTree getDirTree(std::string_view path);

struct Directory {
    std::string folder;
    std::string rest;
};

/// Goes up one folder of `dirTree` for each "../" that `path` begins with, but never above the top.
Directory getDirectory(const DirTree& dirTree, std::string_view path);

/// Where an image that a map file names lies in the resource folder. A path that leads out of it is an error.
std::string getImagePath(const DirTree& dirTree, std::string_view image);

/// For each of `keys`, the value in `first`, or else the one in `second`.
Table spliceTable(std::span<const std::string_view> keys, const Table& first, const Table& second);

template <class T>
std::vector<T> reverseTable(const std::vector<T>& list) {
    return {list.rbegin(), list.rend()};
}

using Polygon = std::vector<stage::Point>;

/// As seen on the screen, where y points down.
bool isPolyClockwise(const Polygon& polygon);

inline Polygon reversePolygon(const Polygon& polygon) {
    return reverseTable(polygon);
}

stage::Point rotatePoint(double x, double y, double degrees);

/// Unlike `std::clamp`, it is defined for bounds in any order.
constexpr double clamp(double value, double low, double high) {
    return value < low ? low : value > high ? high : value;
}

} // namespace quorl
