#pragma once

#include "stage/display_object.hpp"
#include "stage/sheet.hpp"

namespace stage {

/// A picture, or one frame of a sheet, drawn at a size in content units (by default its own).
class Image : public DisplayObject {
public:
    Image(Stage& stage, std::string_view file, std::optional<Size> size = {});
    Image(Stage& stage, ImageSheet sheet, int frame, std::optional<Size> size = {});

    Size size;
    Color tint;

    int sheetFrame() const { return shownFrame; }

    Bounds localBounds() const override { return Bounds::centredOn({}, size); }
    void paint(Painter& painter, const Transform& toScreen, double opacity) const override;

protected:
    /// Takes the frame's own size too.
    void showSheetFrame(int frame);
    int sheetFrames() const { return sheet.numFrames(); }

private:
    ImageSheet sheet;
    int shownFrame = 1;
};

} // namespace stage
