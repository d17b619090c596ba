#pragma once

#include "stage/quad.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace stage {

class Stage;
struct ParticleStyle;

/// Every file is read whole, so one larger than any that the game could use is refused before it is read.
constexpr std::uintmax_t largestAsset = 16 << 20;

/// A file that the system has opened, and closes at the end of its scope.
class Descriptor {
public:
    explicit Descriptor(int number) : number(number) {}
    Descriptor(Descriptor&& other) noexcept : number(std::exchange(other.number, -1)) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { close(); }

    int get() const { return number; }
    explicit operator bool() const { return number >= 0; }
    /// Closes it now, and tells whether the system could.
    bool close();

private:
    int number;
};

/// A regular file opened to be read, and its size then; or none, with the reason in `errno`, or, where something other
/// than a folder stands in the file's place, in `whatStands`: "a named pipe", "a device" or "a socket".
struct OpenFile {
    Descriptor descriptor;
    std::uintmax_t size = 0;
    std::string_view whatStands;
};
/// Every file of the game is opened this one way: without waiting, as a named pipe or a device would have an open
/// wait for good, and only where it is a regular file, so that anything else in its place is refused at once.
OpenFile openToRead(const std::filesystem::path& file);

/// What a file may hold: anything, or text, which holds no zero byte.
enum class Content { any, text };

/// A regular file of at most so many bytes, read whole; or else why not, in words that follow the file's name.
/// A file that is not there is neither too large nor unreadable.
struct WholeFile {
    std::optional<std::string> text;
    bool isTooLarge = false;
    bool isUnreadable = false;
    std::string whyUnread;
    std::uintmax_t size = 0; ///< As far as it was found.
};
/// A file of text is refused unread, as unreadable, where it has a hole: a stretch that was never written and reads as
/// zero bytes, as a sparse file has. However large it claims to be, it is no text.
WholeFile readWhole(const std::filesystem::path& file, std::uintmax_t largest = largestAsset,
                    Content content = Content::any);
/// `readWhole` of a file that `openToRead` gave, with the reason in `errno` where it gave none. It stays open.
WholeFile readWhole(const OpenFile& opened, std::uintmax_t largest = largestAsset, Content content = Content::any);

/// The text of `readWhole`.
inline std::optional<std::string> readFile(const std::filesystem::path& file, std::uintmax_t largest = largestAsset) {
    return readWhole(file, largest).text;
}

/// The whole of one of the game's files. Throws an `AssetError` saying why it cannot be read.
std::string readAsset(const std::filesystem::path& file, std::uintmax_t largest = largestAsset);

/// The game's own files, named relative to the assets folder. Each call throws an `AssetError` for a bad file.
/// Pictures and particle descriptions are read once and kept.
class Resources {
public:
    explicit Resources(Stage& stage) : stage(stage) {}

    std::filesystem::path path(std::string_view file) const;
    std::string readText(std::string_view file) const;
    std::shared_ptr<const Texture> texture(std::string_view file);
    std::shared_ptr<const ParticleStyle> particleStyle(std::string_view file);

private:
    template <class T>
    using Cache = std::map<std::string, std::shared_ptr<const T>, std::less<>>;

    Stage& stage;
    Cache<Texture> textures;
    Cache<ParticleStyle> particleStyles;
};

} // namespace stage
