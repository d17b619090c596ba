#pragma once

#include "host/picture.hpp"

// The two ways in which a quad gets to SDL. The caller has set its clip.
namespace host {

/// As two triangles, which a graphics card draws exactly and in batches.
void drawAccelerated(SDL_Renderer& renderer, const stage::Quad& quad);

/// SDL's software triangles are slow and coarse, and it allocates a surface for each copy that is mirrored or crosses
/// the screen's edge. So an upright quad is cut into plain copies and fills that lie wholly inside its clip.
void drawInSoftware(SDL_Renderer& renderer, const stage::Quad& quad);

/// The colour as SDL wants it for a blend mode.
SDL_Color toSdl(stage::Color color, stage::BlendMode mode = stage::BlendMode::normal);

} // namespace host
