/*
 * Encodes audio with LAME into one buffer in memory and returns the bytes in use. The settings
 * must be made before `lame_init_params`, which puts them into effect.
 */
#include "bake/sound/mp3.hpp"

#include <lame/lame.h>

#include <memory>
#include <stdexcept>

namespace bake::sound {
namespace {

constexpr int kilobitsPerSecond = 160;
constexpr int quality = 3;
constexpr std::size_t flushBytes = 7200;

int checked(int result) {
    if (result < 0)
        throw std::runtime_error("the MP3 encoder failed with code " + std::to_string(result));
    return result;
}

} // namespace

std::string encodeMp3(const Audio& audio, const std::string& comment) {
    const std::unique_ptr<lame_global_flags, decltype(&lame_close)> encoder(lame_init(), lame_close);
    lame_t lame = encoder.get();
    lame_set_in_samplerate(lame, sampleRate);
    lame_set_out_samplerate(lame, sampleRate);
    lame_set_brate(lame, kilobitsPerSecond);
    lame_set_quality(lame, quality);
    id3tag_init(lame);
    id3tag_v1_only(lame);
    id3tag_set_comment(lame, comment.c_str());
    checked(lame_init_params(lame));

    std::vector<unsigned char> file(2 * (audio.size() + flushBytes));
    // The audio must hold at least one frame, since `front` is read. The result is the number of
    // bytes written, and the flush goes on from there.
    int size = checked(
        lame_encode_buffer_interleaved_ieee_float(lame, audio.front().data(), audio.size(), file.data(), file.size()));
    size += checked(lame_encode_flush(lame, file.data() + size, file.size() - size));

    // The encoder adds silence at both ends. This tag, which fills the blank first frame, has the decoder drop it.
    lame_get_lametag_frame(lame, file.data(), file.size());
    // The buffer is larger than the file, so just the counted bytes are returned; the tag
    // overwrites the first frame and adds nothing to the count.
    return {file.begin(), file.begin() + size};
}

} // namespace bake::sound
