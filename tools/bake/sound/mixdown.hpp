#pragma once

#include "bake/sound/audio.hpp"
#include "bake/sound/score.hpp"

namespace bake::sound {

/// Plays a score at the loudness it asks for. A loop is exactly as long as its bars, with whatever rings past its end
/// carried round to its start; any other sound lasts until it has died away.
Audio mixDown(const Score& score);

/// The largest sample, of a full scale of 1.
double peak(const Audio& audio);

} // namespace bake::sound
