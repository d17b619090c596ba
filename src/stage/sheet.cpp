/*
 * Finds the part of a texture that belongs to a frame number. The constructors bring a sheet into
 * one of two forms, a grid that keeps its first cell and a column count, or a list of rectangles,
 * and `source` tells them apart by `columns`. `frameSize` and `look` both go through `source`,
 * which checks the number. Copies of a sheet share one `Data`.
 */
#include "stage/sheet.hpp"

#include "stage/stage.hpp"

#include <fmt/core.h>

namespace stage {

ImageSheet::ImageSheet(Stage& stage, const SheetCut& cut) {
    auto texture = stage.resources.texture(cut.file);
    // Pixels of the file for each content unit. A 2048 x 1024 file for a content of 1024 x 512
    // gives 2 both ways, so a 64 x 64 frame is 128 x 128 pixels.
    const double across = texture->width / cut.content.width, down = texture->height / cut.content.height;
    const auto pixels = [](double length) { return static_cast<int>(std::lround(length)); };
    const int width = pixels(cut.frame.width * across), height = pixels(cut.frame.height * down);
    // A frame of less than half a pixel rounds to 0 and is refused, as is a file stretched more
    // one way than the other.
    if (width < 1 || height < 1 || across != down)
        throw AssetError(std::string(cut.file),
                         fmt::format("is {} x {}, which is no multiple of {} x {}", texture->width, texture->height,
                                     cut.content.width, cut.content.height));

    const int columns = static_cast<int>(cut.content.width / cut.frame.width);
    data = std::make_shared<Data>(
        Data{std::move(texture), stage.defaultFilter, cut.numFrames, {{0, 0, width, height}}, cut.frame, columns});
}

// The braces are evaluated from left to right, so the frames are counted before they are moved
// away. `columns` stays 0, which marks a list.
ImageSheet::ImageSheet(Stage& stage, std::string_view file, std::vector<PixelRect> frames,
                       std::optional<Size> frameSize)
    : data(std::make_shared<Data>(Data{stage.resources.texture(file), stage.defaultFilter,
                                       static_cast<int>(frames.size()), std::move(frames), frameSize})) {}

ImageSheet::ImageSheet(Stage& stage, std::string_view file)
    : ImageSheet(stage.resources.texture(file), stage.defaultFilter) {}

ImageSheet::ImageSheet(std::shared_ptr<const Texture> texture, Filter filter) {
    // Taken before `texture` is moved from.
    const PixelRect whole{0, 0, texture->width, texture->height};
    data = std::make_shared<Data>(Data{std::move(texture), filter, 1, {whole}});
}

PixelRect ImageSheet::source(int frame) const {
    if (frame < 1 || frame > numFrames())
        throw std::out_of_range(fmt::format("no frame {} in a sheet of {}", frame, numFrames()));
    const int index = frame - 1;
    if (data->columns == 0)
        return data->frames[index];
    const PixelRect& cell = data->frames.front();
    // With 16 columns of 128 x 128 cells, frame 18 has index 17: column 1, row 1, so its corner is
    // at (128, 128).
    return {index % data->columns * cell.width, index / data->columns * cell.height, cell.width, cell.height};
}

Size ImageSheet::frameSize(int frame) const {
    // Needed even where a size is stored, since this call throws for a frame out of range.
    const PixelRect rect = source(frame);
    return data->frameSize.value_or(Size{1.0 * rect.width, 1.0 * rect.height});
}

Quad ImageSheet::look(int frame) const {
    // The quad gets a bare pointer and does not keep the texture alive.
    return {.texture = data->texture.get(), .source = source(frame), .filter = data->filter};
}

} // namespace stage
