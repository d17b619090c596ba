/*
 * Stands in for a device in tests: it makes files and things that are no files, and answers what a
 * stage asks of graphics, sound, alerts and game services. Pictures get just a size and sounds
 * just a length and a name. Game services answer through `events`, so a listener runs when those
 * timers are served and not inside the call that passed it.
 */
#include "support/fake_device.hpp"

#include <fstream>
#include <system_error>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace support {
namespace {

namespace fs = std::filesystem;

std::shared_ptr<stage::Texture> textureOf(std::pair<int, int> size) {
    auto texture = std::make_shared<stage::Texture>();
    std::tie(texture->width, texture->height) = size;
    return texture;
}

// Carries the file's name along to the speaker's log.
struct NamedSound : stage::SoundData {
    std::string name;
};

} // namespace

TempFolder::TempFolder() = default;

void TempFolder::write(const std::string& name, std::string_view text) const {
    fs::create_directories((path / name).parent_path());
    std::ofstream(path / name, std::ios::binary) << text;
}

void putInPlace(const std::filesystem::path& file, NotAFile what) {
    // Needed first, because neither a pipe, a link, a folder nor a socket can be made over an
    // existing file. Nothing happens if there is none.
    fs::remove(file);
    switch (what) {
    case NotAFile::pipe:
        if (::mkfifo(file.c_str(), 0644) != 0)
            throw std::system_error(errno, std::generic_category(), file.string());
        break;
    case NotAFile::folder: fs::create_directory(file); break;
    // A link is enough to read the device, and needs no special rights, as making a device node
    // would.
    case NotAFile::device: fs::create_symlink("/dev/zero", file); break;
    case NotAFile::socket: {
        sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
        // The path must leave room for a closing zero, which `copy` does not write; it is there
        // because the address starts out zeroed.
        if (file.native().size() >= sizeof address.sun_path)
            throw std::system_error(ENAMETOOLONG, std::generic_category(), file.string());
        file.native().copy(address.sun_path, sizeof address.sun_path - 1);
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // Binding is what creates the file, which stays in place when the socket is closed.
        const bool bound =
            socket >= 0 && ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        // Kept now, because `close` may overwrite errno.
        const int error = errno;
        if (socket >= 0)
            ::close(socket);
        if (!bound)
            throw std::system_error(error, std::generic_category(), file.string());
        break;
    }
    }
}

// Rounds up to whole frames: 100 ms gives two of them, 144 bytes. A length of zero gives an empty
// string.
std::string silentMp3(stage::Millis length) {
    constexpr stage::Millis frameLength{72};
    std::string frame(72, '\0');
    frame.replace(0, 4, "\xff\xe3\x18\xc0");
    std::string frames;
    for (stage::Millis made{}; made < length; made += frameLength)
        frames += frame;
    return frames;
}

std::shared_ptr<stage::Texture> FakeGraphics::loadTexture(const fs::path& file) {
    // Counts each attempt, also one that fails.
    ++loads;
    // A name listed here needs no file at all, and its folder does not matter.
    if (const auto known = sizes.find(file.filename()); known != sizes.end())
        return textureOf(known->second);
    std::array<unsigned char, 24> header{};
    if (!std::ifstream(file, std::ios::binary).read(reinterpret_cast<char*>(header.data()), header.size()))
        throw stage::AssetError(file, "cannot be read");
    // A PNG file holds its width at bytes 16 to 19 and its height at 20 to 23, highest byte first.
    // The lower two bytes of each are enough up to 65535: 1 and 44 make 300.
    return textureOf({header[18] << 8 | header[19], header[22] << 8 | header[23]});
}

std::shared_ptr<stage::Texture> FakeGraphics::captureGrey(std::span<const stage::Quad>, stage::Color) {
    return textureOf({1, 1});
}

// Does not open the file, so a missing one goes unnoticed.
std::shared_ptr<stage::SoundData> FakeSpeaker::loadSound(const fs::path& file) {
    auto sound = std::make_shared<NamedSound>();
    sound->length = std::chrono::seconds(1);
    sound->name = file.filename();
    return sound;
}

std::string FakeSpeaker::nameOf(const std::shared_ptr<stage::SoundData>& sound) {
    // The cast is unchecked: a sound must come from `loadSound` above.
    return sound ? static_cast<const NamedSound&>(*sound).name : "";
}

void FakeSpeaker::play(int channel, const std::shared_ptr<stage::SoundData>& sound, int loops, stage::Millis) {
    log.push_back("play " + std::to_string(channel) + ' ' + nameOf(sound) + ' ' + std::to_string(loops));
}

void FakeSystem::answer(int button) {
    using Action = stage::AlertEvent::Action;
    // With no alert open the index wraps around and `at` throws. The alert is copied and removed
    // before its listener runs, since the listener may show another.
    const stage::Alert alert = alerts.at(alerts.size() - 1);
    alerts.pop_back();
    if (alert.listener)
        alert.listener({button == 0 ? Action::cancelled : Action::clicked, button});
}

void FakeGameServices::start(SignInListener listener) {
    events.start({}, [listener = std::move(listener)] { listener({}); });
}

void FakeGameServices::signIn(bool userInitiated, SignInListener listener) {
    signIns.push_back(userInitiated);
    events.start({}, [this, listener = std::move(listener)] {
        // Set before the listener runs, which may ask isConnected. Until then the answer stays
        // false.
        connected = true;
        listener({stage::SignInEvent::Phase::loggedIn});
    });
}

void FakeGameServices::openSlot(const std::string& name, bool create,
                                std::function<void(const stage::SaveSlot&)> listener) {
    const bool isThere = create || slots.contains(name);
    // Looks the slot up only if it is there or to be created, as `[]` would add it. The listener
    // later gets the contents as they are now, even if the slot is saved in between.
    const stage::SaveSlot slot{name, isThere ? slots[name] : "", !isThere};
    events.start({}, [slot, listener = std::move(listener)] { listener(slot); });
}

void FakeGameServices::loadLeaderboard(const std::string&, bool, std::function<void()> listener) {
    events.start({}, std::move(listener));
}

// Reads the assets straight from the source tree, while data goes to a folder that belongs to this
// object.
FakeDevice::FakeDevice() {
    device.info.assets = fs::path(TOBREL_SOURCE_DIR) / "assets";
    device.info.data = folder.path;
}

} // namespace support
