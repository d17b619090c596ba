#include "stage/resources.hpp"

#include "stage/emitter.hpp"
#include "stage/png.hpp"
#include "stage/stage.hpp"

#include <fmt/core.h>

#include <limits>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace stage {
namespace {

auto cached(auto& cache, std::string_view file, auto load) {
    const auto found = cache.find(file);
    return found != cache.end() ? found->second : cache.emplace(file, load()).first->second;
}

/// Whether the open file has a hole before its end. Where the file system cannot tell, the first hole is said to be at
/// the end. The file is read from its start afterwards.
bool hasHole(const Descriptor& descriptor, off_t size) {
    const off_t hole = ::lseek(descriptor.get(), 0, SEEK_HOLE);
    ::lseek(descriptor.get(), 0, SEEK_SET);
    return hole >= 0 && hole < size;
}

/// What a picture takes while it loads, for each pixel: its decoded pixels, and their copy in the screen's format.
constexpr std::uintmax_t decodedBytesPerPixel = 8;

} // namespace

bool Descriptor::close() {
    const int open = std::exchange(number, -1);
    return open < 0 || ::close(open) == 0;
}

OpenFile openToRead(const std::filesystem::path& file) {
    const auto notAFile = [](mode_t mode) {
        errno = EINVAL;
        return OpenFile{Descriptor(-1), 0,
                        S_ISFIFO(mode)                   ? "a named pipe"
                        : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                                                         : "a socket"};
    };
    Descriptor descriptor(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat status {};
    if (!descriptor) {
        // A socket, or a device without its driver, is not even opened: what stands there is told all the same.
        const int error = errno;
        if (::stat(file.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode))
            return notAFile(status.st_mode);
        errno = error;
        return {Descriptor(-1)};
    }
    if (::fstat(descriptor.get(), &status) != 0)
        return {Descriptor(-1)};
    if (S_ISDIR(status.st_mode)) {
        errno = EISDIR;
        return {Descriptor(-1)};
    }
    if (!S_ISREG(status.st_mode))
        return notAFile(status.st_mode);
    return {std::move(descriptor), static_cast<std::uintmax_t>(status.st_size)};
}

WholeFile readWhole(const std::filesystem::path& file, std::uintmax_t largest, Content content) {
    return readWhole(openToRead(file), largest, content);
}

WholeFile readWhole(const OpenFile& opened, std::uintmax_t largest, Content content) {
    const auto unreadable = [](int error) {
        return WholeFile{.isUnreadable = error != ENOENT && error != ENOTDIR,
                         .whyUnread = "cannot be read: " + std::generic_category().message(error)};
    };
    const auto tooLarge = [largest](std::uintmax_t size) {
        return WholeFile{.isTooLarge = true,
                         .whyUnread = fmt::format("is larger than any file of the game: {} bytes, where {} is the most",
                                                  size, largest),
                         .size = size};
    };
    const auto& [descriptor, size, whatStands] = opened;
    if (!whatStands.empty())
        return {.isUnreadable = true, .whyUnread = fmt::format("cannot be read: it is {}, not a file", whatStands)};
    if (!descriptor)
        return unreadable(errno);
    if (size > largest)
        return tooLarge(size);
    if (content == Content::text && hasHole(descriptor, static_cast<off_t>(size)))
        return {.isUnreadable = true,
                .whyUnread =
                    "is sparse: a stretch of it was never written and reads as zero bytes, which no text holds",
                .size = size};

    // Read to its end, whatever its size said: a file that grows meanwhile is still refused past the most.
    // One byte past the most tells a file that is larger, where any file can be larger.
    const std::uintmax_t room = largest < std::numeric_limits<std::uintmax_t>::max() ? largest + 1 : largest;
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::size_t length = 0;
    for (;;) {
        if (length == text.size())
            text.resize(std::min<std::uintmax_t>(2 * text.size(), room));
        const auto got = ::read(descriptor.get(), text.data() + length, text.size() - length);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return unreadable(errno);
        length += static_cast<std::size_t>(got);
        if (length > largest)
            return tooLarge(length);
        if (got == 0)
            break;
    }
    text.resize(length);
    return {.text = std::move(text), .size = length};
}

std::string readAsset(const std::filesystem::path& file, std::uintmax_t largest) {
    WholeFile whole = readWhole(file, largest);
    if (!whole.text)
        throw AssetError(file, whole.whyUnread);
    return std::move(*whole.text);
}

std::filesystem::path Resources::path(std::string_view file) const {
    return stage.device.info.assets / file;
}

std::string Resources::readText(std::string_view file) const {
    return readAsset(path(file));
}

std::shared_ptr<const Texture> Resources::texture(std::string_view file) {
    return cached(textures, file, [&] {
        // A decoder makes room for every pixel that the header claims, which a few bytes of a file can make many. A
        // picture larger than any of the game is refused for that where it is decoded.
        const std::filesystem::path found = path(file);
        const auto size = claimedSize(pngHeaderOf(found));
        const bool isDecoded = size && std::max(size->width, size->height) <= largestPictureSide;
        if (isDecoded &&
            std::uintmax_t{size->width} * size->height * decodedBytesPerPixel > stage.device.info.memoryLeft())
            throw AssetError(found, fmt::format("cannot be loaded: there is not enough memory left for its {} x {} "
                                                "pixels",
                                                size->width, size->height));
        return stage.device.graphics.loadTexture(found);
    });
}

std::shared_ptr<const ParticleStyle> Resources::particleStyle(std::string_view file) {
    return cached(particleStyles, file,
                  [&] { return std::make_shared<const ParticleStyle>(ParticleStyle::read(stage, file)); });
}

} // namespace stage
