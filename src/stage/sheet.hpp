#pragma once

#include "stage/quad.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace stage {

class Stage;

/// A picture cut into equal frames, numbered from 1, row by row. Sizes are in content units; the file may be larger.
struct SheetCut {
    std::string_view file;
    Size frame;
    int numFrames;
    Size content;
};

/// The frames of one picture, with the texture filter that was the stage's default when it was made. Cheap to copy.
class ImageSheet {
public:
    ImageSheet(Stage& stage, const SheetCut& cut);

    /// Frames at the given places, in the file's own pixels. `frameSize` is their size in content units, if it differs.
    ImageSheet(Stage& stage, std::string_view file, std::vector<PixelRect> frames, std::optional<Size> frameSize = {});

    /// One frame: the whole picture.
    ImageSheet(Stage& stage, std::string_view file);
    ImageSheet(std::shared_ptr<const Texture> texture, Filter filter);

    int numFrames() const { return data->numFrames; }

    // These throw `std::out_of_range` for a frame that the sheet lacks.
    Size frameSize(int frame) const;
    Quad look(int frame) const;

private:
    struct Data {
        std::shared_ptr<const Texture> texture;
        Filter filter;
        int numFrames;
        std::vector<PixelRect> frames; ///< Of a grid, only the first.
        std::optional<Size> frameSize;
        int columns = 0; ///< 0 unless it is a grid.
    };
    PixelRect source(int frame) const;

    std::shared_ptr<const Data> data;
};

} // namespace stage
