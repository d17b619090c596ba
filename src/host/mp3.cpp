#include "host/mp3.hpp"

#include "stage/errors.hpp"
#include "stage/resources.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <array>

namespace host {
namespace {

/// Reads the first `count` bytes, or as many as there are, as a big-endian number of `bits` to a byte.
std::uint32_t number(std::string_view bytes, std::size_t count, int bits = 8) {
    std::uint32_t value = 0;
    for (const unsigned char byte : bytes.substr(0, count))
        value = value << bits | byte;
    return value;
}

/// Reads the first four bytes, or as many as there are, as a little-endian number.
std::uint32_t littleEndian(std::string_view bytes) {
    std::string reversed(bytes.substr(0, 4));
    std::ranges::reverse(reversed);
    return number(reversed, reversed.size());
}

std::string_view skip(std::string_view bytes, std::size_t count) {
    return bytes.substr(std::min(count, bytes.size()));
}

struct Frame {
    std::size_t size, dataOffset;
    int samples, sampleRate;
};

/// The layer III frame with which `bytes` begin, if they hold all of one.
std::optional<Frame> readFrame(std::string_view bytes) {
    constexpr std::array mpeg1Kilobits{0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    constexpr std::array mpeg2Kilobits{0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
    constexpr std::array<std::array<int, 4>, 4> sampleRates{
        {{11025, 12000, 8000}, {}, {22050, 24000, 16000}, {44100, 48000, 32000}}};
    constexpr std::uint32_t syncAndLayer = 0xffe60000, layerThree = 0xffe20000;

    const std::uint32_t header = number(bytes, 4);
    const unsigned version = header >> 19 & 3, padding = header >> 9 & 1;
    const bool isMpeg1 = version == 3, isMono = (header >> 6 & 3) == 3;
    const int kilobits = (isMpeg1 ? mpeg1Kilobits : mpeg2Kilobits)[header >> 12 & 15];
    const int sampleRate = sampleRates[version][header >> 10 & 3];
    if ((header & syncAndLayer) != layerThree || kilobits == 0 || sampleRate == 0)
        return std::nullopt;

    const int samples = isMpeg1 ? 1152 : 576;
    const std::size_t sideInformation = isMpeg1 ? (isMono ? 17 : 32) : (isMono ? 9 : 17);
    const Frame frame{samples / 8 * kilobits * 1000 / sampleRate + padding, 4 + sideInformation, samples, sampleRate};
    return frame.size <= bytes.size() ? std::optional(frame) : std::nullopt;
}

/// The number of further frames, where an encoder has used the first one to say so.
std::optional<std::uint32_t> promisedFrames(std::string_view frameData) {
    const bool hasCount = (number(skip(frameData, 4), 4) & 1) != 0;
    if ((frameData.starts_with("Info") || frameData.starts_with("Xing")) && hasCount)
        return number(skip(frameData, 8), 4);
    return std::nullopt;
}

std::string_view withoutLeadingTag(std::string_view bytes) {
    constexpr std::size_t tagHeader = 10;
    return bytes.starts_with("ID3") ? skip(bytes, tagHeader + number(skip(bytes, 6), 4, 7)) : bytes;
}

/// Whether `bytes` are one APE tag whole: its items and its footer, after a header where the footer says so.
bool isApeTag(std::string_view bytes) {
    constexpr std::size_t footerSize = 32; // The header, where there is one, is as long.
    constexpr std::uint32_t hasHeader = 1U << 31;
    if (bytes.size() < footerSize)
        return false;
    const std::string_view footer = bytes.substr(bytes.size() - footerSize);
    const std::uint32_t flags = littleEndian(skip(footer, 20));
    const std::size_t size = littleEndian(skip(footer, 12)) + ((flags & hasHeader) != 0 ? footerSize : 0);
    return footer.starts_with("APETAGEX") && size == bytes.size() &&
           ((flags & hasHeader) == 0 || bytes.starts_with("APETAGEX"));
}

/// Whether what follows the last frame is nothing, or tags that end the file: an APE tag, an ID3v1 tag, or both in
/// that order. Each is taken at the length that it says or has, so that no frame can hide behind one.
bool isTagsToTheEnd(std::string_view bytes) {
    constexpr std::size_t id3v1Size = 128;
    if (bytes.size() >= id3v1Size && skip(bytes, bytes.size() - id3v1Size).starts_with("TAG"))
        bytes.remove_suffix(id3v1Size);
    return bytes.empty() || isApeTag(bytes);
}

} // namespace

Mp3 readMp3(const std::filesystem::path& file) {
    Mp3 sound{.bytes = stage::readAsset(file)};
    const std::string_view bytes = withoutLeadingTag(sound.bytes);
    const auto first = readFrame(bytes);
    if (!first)
        throw stage::AssetError(file, "is not an MP3 sound");

    // Every rate divides this many ticks a second into a whole number, so a sum of frames at any rates is exact, and
    // a sound at one rate comes out as frames * samples * 1000 / rate, rounded down.
    constexpr std::int64_t ticksPerSecond = 14'112'000, ticksPerMillisecond = ticksPerSecond / 1000;
    const auto promised = promisedFrames(skip(bytes, first->dataOffset));
    std::string_view rest =
        promised ? skip(bytes, first->size) : bytes; // The frame that gives the count plays nothing.
    std::int64_t frames = 0, ticks = 0;
    for (auto frame = readFrame(rest); frame; frame = readFrame(rest)) {
        rest.remove_prefix(frame->size);
        ++frames;
        ticks += frame->samples * (ticksPerSecond / frame->sampleRate);
    }
    if (!isTagsToTheEnd(rest) || frames < promised.value_or(1))
        throw stage::AssetError(file, "is damaged or cut short");
    sound.length = stage::Millis(ticks / ticksPerMillisecond);
    // The decoder makes room for all of it at the mixer's rate, however few bytes a frame of silence takes.
    if (sound.length > longestSound)
        throw stage::AssetError(file,
                                fmt::format("is longer than any sound of the game: {:.1f} s, where {} s is the most",
                                            static_cast<double>(sound.length.count()) / 1000,
                                            std::chrono::duration_cast<std::chrono::seconds>(longestSound).count()));

    // The decoder is handed the frames that were counted and nothing else: it would read on through a tag.
    const std::size_t begin = sound.bytes.size() - bytes.size(), end = sound.bytes.size() - rest.size();
    sound.bytes.erase(end).erase(0, begin);
    return sound;
}

} // namespace host
