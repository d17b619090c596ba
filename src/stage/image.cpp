/*
 * Draws one frame of a sheet as a tinted rectangle: choosing a frame sets the size as well, and
 * painting lays that frame's look over the local bounds.
 */
#include "stage/image.hpp"

#include "stage/painter.hpp"

namespace stage {

Image::Image(Stage& stage, std::string_view file, std::optional<Size> size)
    : Image(stage, ImageSheet(stage, file), 1, size) {}

Image::Image(Stage& stage, ImageSheet sheet, int frame, std::optional<Size> size)
    : DisplayObject(stage), sheet(std::move(sheet)) {
    showSheetFrame(frame);
    // Has to follow showSheetFrame, which would overwrite a given size.
    if (size)
        this->size = *size;
}

void Image::showSheetFrame(int frame) {
    size = sheet.frameSize(frame);
    shownFrame = frame;
}

void Image::paint(Painter& painter, const Transform& toScreen, double opacity) const {
    Quad look = sheet.look(shownFrame);
    look.top = look.bottom = tint.faded(opacity);
    look.blendMode = blendMode;
    painter.addRect(toScreen * transform(), localBounds(), look);
}

} // namespace stage
