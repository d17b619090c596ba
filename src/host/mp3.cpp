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

/// The layer III frame whose header `bytes` begin with, whether or not they hold all of it.
std::optional<Frame> frameHeader(std::string_view bytes) {
    constexpr std::array mpeg1Kilobits{0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    constexpr std::array mpeg2Kilobits{0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
    constexpr std::array<std::array<int, 4>, 4> sampleRates{
        {{11025, 12000, 8000}, {}, {22050, 24000, 16000}, {44100, 48000, 32000}}};
    constexpr std::uint32_t syncAndLayer = 0xffe60000, layerThree = 0xffe20000;

    constexpr std::size_t headerSize = 4;
    if (bytes.size() < headerSize)
        return std::nullopt;
    const std::uint32_t header = number(bytes, headerSize);
    const unsigned version = header >> 19 & 3, padding = header >> 9 & 1;
    const bool isMpeg1 = version == 3, isMono = (header >> 6 & 3) == 3;
    const int kilobits = (isMpeg1 ? mpeg1Kilobits : mpeg2Kilobits)[header >> 12 & 15];
    const int sampleRate = sampleRates[version][header >> 10 & 3];
    if ((header & syncAndLayer) != layerThree || kilobits == 0 || sampleRate == 0)
        return std::nullopt;

    const int samples = isMpeg1 ? 1152 : 576;
    const std::size_t sideInformation = isMpeg1 ? (isMono ? 17 : 32) : (isMono ? 9 : 17);
    return Frame{samples / 8 * kilobits * 1000 / sampleRate + padding, headerSize + sideInformation, samples,
                 sampleRate};
}

/// The layer III frame with which `bytes` begin, if they hold all of one.
std::optional<Frame> readFrame(std::string_view bytes) {
    const auto frame = frameHeader(bytes);
    return frame && frame->size <= bytes.size() ? frame : std::nullopt;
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

/// The length of the APE tag that ends `bytes`, with its header where its footer says it has one; or 0.
std::size_t apeTagLength(std::string_view bytes) {
    constexpr std::size_t footerSize = 32; // The header, where there is one, is as long.
    constexpr std::uint32_t hasHeader = 1U << 31;
    if (bytes.size() < footerSize)
        return 0;
    const std::string_view footer = bytes.substr(bytes.size() - footerSize);
    const std::uint32_t flags = littleEndian(skip(footer, 20));
    const std::size_t size = std::size_t{littleEndian(skip(footer, 12))} + ((flags & hasHeader) != 0 ? footerSize : 0);
    const bool isWhole = footer.starts_with("APETAGEX") && size >= footerSize && size <= bytes.size() &&
                         ((flags & hasHeader) == 0 || skip(bytes, bytes.size() - size).starts_with("APETAGEX"));
    return isWhole ? size : 0;
}

/// The length of the Lyrics3 tag that ends `bytes`, or 0: "LYRICSBEGIN" and its fields, their length in six digits,
/// and "LYRICS200".
std::size_t lyricsTagLength(std::string_view bytes) {
    constexpr std::string_view end = "LYRICS200";
    constexpr std::size_t digits = 6;
    if (!bytes.ends_with(end) || bytes.size() < end.size() + digits)
        return 0;
    std::size_t size = digits + end.size();
    std::size_t fields = 0;
    for (const char digit : bytes.substr(bytes.size() - size, digits)) {
        if (digit < '0' || digit > '9')
            return 0;
        fields = fields * 10 + static_cast<std::size_t>(digit - '0');
    }
    size += fields;
    return size <= bytes.size() && skip(bytes, bytes.size() - size).starts_with("LYRICSBEGIN") ? size : 0;
}

/// `bytes` without the tags that end them, in any order: ID3v1, APE and Lyrics3 tags, each taken at the length that it
/// has or says, so that no frame is taken for a tag.
std::string_view withoutTrailingTags(std::string_view bytes) {
    constexpr std::size_t id3v1Size = 128;
    for (;;) {
        std::size_t tag = apeTagLength(bytes);
        if (tag == 0)
            tag = lyricsTagLength(bytes);
        if (tag == 0 && bytes.size() >= id3v1Size && skip(bytes, bytes.size() - id3v1Size).starts_with("TAG"))
            tag = id3v1Size;
        if (tag == 0)
            return bytes;
        bytes.remove_suffix(tag);
    }
}

/// Whether what was left after the counted frames holds a frame that a decoder would play: the one where counting
/// stopped, cut short, or anywhere a whole frame that ends them or that the header of another follows. Zero padding and
/// other leftovers hold none, whatever a byte of theirs looks like by chance; a stray frame means that the file was
/// measured short.
bool holdsFrames(std::string_view rest) {
    if (frameHeader(rest))
        return true; // Or it would have been counted.
    for (std::size_t at = rest.find('\xff'); at != std::string_view::npos; at = rest.find('\xff', at + 1)) {
        const std::string_view from = rest.substr(at);
        if (const auto frame = readFrame(from);
            frame && (frame->size == from.size() || frameHeader(skip(from, frame->size))))
            return true;
    }
    return false;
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
    if (holdsFrames(withoutTrailingTags(rest)) || frames < promised.value_or(1))
        throw stage::AssetError(file, "is damaged or cut short");
    sound.length = stage::Millis(ticks / ticksPerMillisecond);
    // The decoder makes room for all of it at the mixer's rate, however few bytes a frame of silence takes.
    if (sound.length > longestSound)
        throw stage::AssetError(file,
                                fmt::format("is longer than any sound of the game: {:.1f} s, where {} s is the most",
                                            static_cast<double>(sound.length.count()) / 1000,
                                            std::chrono::duration_cast<std::chrono::seconds>(longestSound).count()));

    // The decoder is handed the frames that were counted and nothing else: it would read on through a tag, and through
    // what is left after the frames.
    const std::size_t begin = sound.bytes.size() - bytes.size(), end = sound.bytes.size() - rest.size();
    sound.bytes.erase(end).erase(0, begin);
    return sound;
}

} // namespace host
