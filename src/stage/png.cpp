/*
 * Reads the start of a file and takes from it the picture size it claims, which
 * `Resources::texture` weighs against the memory left before it has the picture decoded.
 */
#include "stage/png.hpp"

#include "stage/resources.hpp"

#include <cerrno>

#include <unistd.h>

namespace stage {

std::optional<PixelCount> claimedSize(std::string_view bytes) {
    constexpr std::string_view signature = "\x89PNG\r\n\x1a\n", firstChunk = "IHDR";
    constexpr std::size_t typeAt = 12, widthAt = 16, heightAt = 20;
    // The length is tested first, so that the fixed offsets lie within `bytes`.
    if (bytes.size() < pngHeaderLength || !bytes.starts_with(signature) || bytes.substr(typeAt, 4) != firstChunk)
        return std::nullopt;
    const auto bigEndian = [&](std::size_t at) {
        std::uint32_t value = 0;
        // The bytes 00 00 02 80 give 2 * 256 + 128 = 640. Without the cast, 80 would be negative
        // where `char` is signed, and would set all the higher bits.
        for (const char byte : bytes.substr(at, 4))
            value = value << 8 | static_cast<unsigned char>(byte);
        return value;
    };
    return PixelCount{bigEndian(widthAt), bigEndian(heightAt)};
}

std::string pngHeaderOf(const std::filesystem::path& file) {
    const OpenFile opened = openToRead(file);
    std::string header(opened.descriptor ? pngHeaderLength : 0, '\0');
    std::size_t length = 0;
    // A read may bring fewer bytes than asked for, or be interrupted, and is then repeated. At the
    // file's end or on an error the header stays short, and `claimedSize` refuses it.
    while (length < header.size()) {
        const auto got = ::read(opened.descriptor.get(), header.data() + length, header.size() - length);
        if (got > 0)
            length += static_cast<std::size_t>(got);
        else if (got == 0 || errno != EINTR)
            break;
    }
    header.resize(length);
    return header;
}

} // namespace stage
