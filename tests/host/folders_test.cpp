#include "host/folders.hpp"
#include "stage/errors.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

/// Sets the environment's variables for one test, and puts them back afterwards.
class Environment : public testing::Test {
protected:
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
        const char* dataHome;
        std::filesystem::path folder;
    };
    const Case cases[] = {
        {"/srv/play", "/srv/play/mr-tobrel"},
        {nullptr, "/home/tobrel/.local/share/mr-tobrel"},
        {"", "/home/tobrel/.local/share/mr-tobrel"},
        {"play", "/home/tobrel/.local/share/mr-tobrel"},
        {"./play/", "/home/tobrel/.local/share/mr-tobrel"},
    };
    set("HOME", "/home/tobrel");
    for (const auto& [dataHome, folder] : cases) {
        set("XDG_DATA_HOME", dataHome);
        EXPECT_EQ(host::userDataFolder(), folder) << (dataHome ? dataHome : "unset");
    }

    set("HOME", nullptr);
    set("XDG_DATA_HOME", "play");
    EXPECT_THROW(host::userDataFolder(), stage::FatalError) << "with neither HOME nor an absolute base";
}

} // namespace
