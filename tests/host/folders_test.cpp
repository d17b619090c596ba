/*
 * Checks how the host picks the folder for saved files from two environment variables and the user
 * database. The first test walks a table of settings in this process; the second becomes an
 * unknown user in a child process and expects an error. Both change the real environment through
 * set(), so the lookup sees it.
 */
#include "host/folders.hpp"
#include "stage/errors.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include <pwd.h>
#include <unistd.h>

namespace {

/// Sets the environment's variables for one test, and puts them back afterwards.
class Environment : public testing::Test {
protected:
    // The old value is copied into a string before the change, because the pointer from getenv may
    // not outlive it. A null value removes the variable, which is another case than an empty one.
    void set(const char* name, const char* value) {
        if (const char* old = std::getenv(name))
            saved.emplace_back(name, old);
        else
            saved.emplace_back(name, std::nullopt);
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~Environment() override {
        for (const auto& [name, value] : saved)
            value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(Environment, SavedFilesGoWhereTheBaseDirectoryRulesSay) {
    struct Case {
        const char *dataHome, *home;
        std::filesystem::path folder;
    };
    // Where HOME is no absolute path either, the user database has the last word.
    const std::filesystem::path database = ::getpwuid(::getuid())->pw_dir;
    const std::filesystem::path fromDatabase = database / ".local/share/mr-tobrel";
    // XDG_DATA_HOME counts only if it is absolute, and then HOME does not matter. Otherwise an
    // absolute HOME gets .local/share below it. With "play" and "./" both are relative, so the
    // database decides.
    const Case cases[] = {
        {"/srv/play", "/home/tobrel", "/srv/play/mr-tobrel"},
        {"/srv/play", "relhome", "/srv/play/mr-tobrel"},
        {nullptr, "/home/tobrel", "/home/tobrel/.local/share/mr-tobrel"},
        {"", "/home/tobrel", "/home/tobrel/.local/share/mr-tobrel"},
        {"play", "/home/tobrel", "/home/tobrel/.local/share/mr-tobrel"},
        {"./play/", "/home/tobrel", "/home/tobrel/.local/share/mr-tobrel"},
        {nullptr, "relhome", fromDatabase},
        {"play", "./", fromDatabase},
        {nullptr, "", fromDatabase},
        {nullptr, nullptr, fromDatabase},
    };
    ASSERT_TRUE(database.is_absolute());
    for (const auto& [dataHome, home, folder] : cases) {
        set("XDG_DATA_HOME", dataHome);
        set("HOME", home);
        EXPECT_EQ(host::userDataFolder(), folder)
            << "XDG_DATA_HOME " << (dataHome ? dataHome : "unset") << ", HOME " << (home ? home : "unset");
    }
}

TEST_F(Environment, WithoutAnAbsoluteHomeAnywhereTheGameAsksForAFolder) {
    // Only root can become a user whom the database does not know.
    constexpr uid_t stranger = 54321;
    if (::getuid() != 0 || ::getpwuid(stranger) != nullptr)
        GTEST_SKIP() << "needs root, and a user id that the user database does not know";
    set("HOME", "relhome");
    set("XDG_DATA_HOME", "play");
    // EXPECT_EXIT runs this in a child, so root is given up there alone. Code 2 means that the
    // change of user failed, 0 that no error came; only 1 with the message on stderr passes.
    const auto asStranger = [] {
        if (::setuid(stranger) != 0)
            std::exit(2);
        try {
            host::userDataFolder();
        } catch (const stage::FatalError& error) {
            std::cerr << error.what();
            std::exit(1);
        }
        std::exit(0);
    };
    EXPECT_EXIT(asStranger(), testing::ExitedWithCode(1), "name a folder for saved files with --data");
}

} // namespace
